// The driver's rules for the browser's page (tools/web/page/driver.js):
// the loop's rules of loop.cpp and the exchange files' scanner, compiled
// for the page so that it holds none of them itself. Each answer is a short
// JSON text, valid until the next call.
#include <emscripten/emscripten.h>

#include <string>

#include "driver/loop.h"
#include "launcher/exchange_format.h"

namespace {

std::string g_answer;

// A JSON string of bytes read as Latin-1, as the page reads the files.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7f) {
      static const char kHex[] = "0123456789abcdef";
      quoted += "\\u00";
      quoted += kHex[c >> 4];
      quoted += kHex[c & 15];
    } else {
      quoted += static_cast<char>(c);
    }
  }
  return quoted + "\"";
}

const char* Answer(std::string text) {
  g_answer = std::move(text);
  return g_answer.c_str();
}

}  // namespace

extern "C" {

// {"game": INDEX} (of the menu's games) or {"status": N, "line": "..."}.
EMSCRIPTEN_KEEPALIVE const char* wordskills_after_launcher(int status) {
  const driver::AfterLauncher next = driver::NextAfterLauncher(status);
  if (next.play) return Answer("{\"game\": " + std::to_string(next.game) + "}");
  return Answer("{\"status\": " + std::to_string(next.status) + ", \"line\": " + Quoted(next.line) +
                "}");
}

// For the game GAME that ended with `status`, having left in.dat's bytes
// (`length` -1 when it left none): {"certificate": true, "score": S,
// "possible": P} or {"status": N, "line": "..."}.
EMSCRIPTEN_KEEPALIVE const char* wordskills_after_game(int game, int status, const char* score_file,
                                                       int length) {
  int score = 0;
  int possible = 0;
  const bool left_score =
      status == 0 && length >= 0 &&
      driver::LeftScore(std::string(score_file, static_cast<std::size_t>(length)), &score,
                        &possible);
  const driver::AfterGame next = driver::NextAfterGame(status, left_score);
  if (next.certificate) {
    return Answer("{\"certificate\": true, \"score\": " + std::to_string(score) +
                  ", \"possible\": " + std::to_string(possible) + "}");
  }
  std::string line;
  if (!next.problem.empty() && game >= 0 && game < games_list::kGameCount) {
    line = driver::NoCertificateLine(games_list::kGames[game], next.problem);
  }
  return Answer("{\"status\": " + std::to_string(next.status) + ", \"line\": " + Quoted(line) +
                "}");
}

// out.dat's first and last name: ["FIRST", "LAST"].
EMSCRIPTEN_KEEPALIVE const char* wordskills_names(const char* player_file, int length) {
  launcher::NameFields names;
  int game_index = 0;
  launcher::ScanPlayerFile(std::string(player_file, static_cast<std::size_t>(length)), &names,
                           &game_index);
  return Answer("[" + Quoted(names.first) + ", " + Quoted(names.last) + "]");
}

}  // extern "C"
