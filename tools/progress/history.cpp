#include "tools/progress/history.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace progress {

namespace {

constexpr std::size_t kMostLineBytes = 4096;
constexpr int kMostScore = 100000;

// The fields of one CSV line: commas between, "" a quote inside quotes.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

bool WholeNumber(const std::string& text, int* value) {
  if (text.empty() || text.size() > 6) return false;
  if (!std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
    return false;
  }
  *value = std::stoi(text);
  return *value <= kMostScore;
}

bool Shaped(const std::string& text, const char* shape) {
  if (text.size() != std::char_traits<char>::length(shape)) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    if (shape[i] == '9' ? !digit : text[i] != shape[i]) return false;
  }
  return true;
}

std::string CsvField(const std::string& text) {
  if (text.find_first_of("\",") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace

std::string FormatGame(const Game& game) {
  return game.date + "," + game.time + "," + CsvField(game.first_name) + "," +
         CsvField(game.last_name) + "," + CsvField(game.title) + "," + std::to_string(game.score) +
         "," + std::to_string(game.possible);
}

bool ReadHistory(const std::string& path, History* history, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (header) {
      header = false;
      if (line.rfind("date,", 0) == 0) continue;
    }
    if (line.empty()) continue;
    const std::vector<std::string> fields =
        line.size() <= kMostLineBytes ? Fields(line) : std::vector<std::string>{};
    Game game;
    if (fields.size() != 7 || !Shaped(fields[0], "9999-99-99") || !Shaped(fields[1], "99:99:99") ||
        fields[2].empty() || fields[4].empty() || !WholeNumber(fields[5], &game.score) ||
        !WholeNumber(fields[6], &game.possible)) {
      ++history->skipped_lines;
      continue;
    }
    game.date = fields[0];
    game.time = fields[1];
    game.first_name = fields[2];
    game.last_name = fields[3];
    game.title = fields[4];
    history->games.push_back(game);
  }
  if (in.bad()) {
    *error = "cannot read " + path;
    return false;
  }
  // Lines appended by runs that overlapped may come a little out of order.
  std::stable_sort(history->games.begin(), history->games.end(),
                   [](const Game& a, const Game& b) { return a.date + a.time < b.date + b.time; });
  return true;
}

std::string ChildOf(const Game& game) {
  return game.last_name.empty() ? game.first_name : game.first_name + " " + game.last_name;
}

std::vector<std::string> Children(const History& history) {
  std::vector<std::string> children;
  for (const Game& game : history.games) {
    const std::string child = ChildOf(game);
    if (std::find(children.begin(), children.end(), child) == children.end()) {
      children.push_back(child);
    }
  }
  return children;
}

std::string FileWords(const std::string& name) {
  std::string words;
  for (char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-' || c == '_') {
      words += c;
    }
  }
  return words;
}

int Percent(const Game& game) {
  if (game.possible <= 0) return -1;
  return (std::min(game.score, game.possible) * 100 + game.possible / 2) / game.possible;
}

}  // namespace progress
