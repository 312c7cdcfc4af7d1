/*
 * Plays one game in a scratch folder and works out, from a list of turn outcomes, the score file
 * and play record it should leave. PointsFor is the scoring rule behind both expected texts. The
 * real play record is reduced to the same form before the two are compared.
 */
#include "tests/common/whole_game.h"

namespace test_common {

GameRun::GameRun(const std::string& program, const std::string& keys, int menu_entry,
                 const Prepare& prepare, const std::vector<std::string>& env)
    : folder_("gamerun-") {
  folder_.Write("out.dat", "Anna\r\nSmith\r\n" + std::to_string(menu_entry) + "\r\n");
  folder_.Write("keys.txt", keys);
  // Runs after the standard files are written and before the program starts, so it may also
  // replace them.
  if (prepare) prepare(folder_);
  RunOptions options;
  options.folder = folder_.path();
  options.env = {"WORDSKILLS_KEYS=keys.txt", "WORDSKILLS_SOUND_LOG=sound.log"};
  // Later entries win in RunProgram, so the caller can override the two settings above.
  options.env.insert(options.env.end(), env.begin(), env.end());
  result_ = RunProgram(program, options);
}

int PointsFor(Outcome outcome) {
  if (outcome == Outcome::kRightFirst) return 3;
  if (outcome == Outcome::kRightSecond || outcome == Outcome::kWrongLater) return 1;
  return 0;
}

std::string OpeningKeys(const GameCase& game) {
  std::string keys = "n";
  keys += std::to_string(game.level);
  keys += std::to_string(game.outcomes.size());
  return keys;
}

std::string LevelName(const testing::TestParamInfo<GameCase>& info) {
  return "Level" + std::to_string(info.param.level);
}

std::string ScoreFileBytes(int score, int possible) {
  std::string bytes;
  // Each number has a blank on both sides: 4 and 12 give " 4 \r\n 12 \r\n".
  for (int number : {score, possible}) {
    bytes += ' ';
    bytes += std::to_string(number);
    bytes += " \r\n";
  }
  return bytes;
}

std::string ScoreFileBytes(const GameCase& game) {
  int score = 0;
  for (Outcome outcome : game.outcomes) score += PointsFor(outcome);
  return ScoreFileBytes(score, 3 * static_cast<int>(game.outcomes.size()));
}

std::string PlayRecordCounts(const std::string& play_dat) {
  std::string counts;
  std::size_t at = 0;
  while (at < play_dat.size()) {
    std::size_t end = play_dat.find('\n', at);
    // Takes the line with its newline, or the rest of the text when the last line has none.
    end = end == std::string::npos ? play_dat.size() : end + 1;
    const std::string line = play_dat.substr(at, end - at);
    if (line.rfind("missed=", 0) == 0) {
      counts += "missed=\r\n";
    } else if (line.rfind("seconds=", 0) != 0) {
      counts += line;
    }
    at = end;
  }
  return counts;
}

std::string PlayRecordCounts(const GameCase& game) {
  int first = 0;
  int second = 0;
  int points = 0;
  for (Outcome outcome : game.outcomes) {
    points += PointsFor(outcome);
    first += outcome == Outcome::kRightFirst;
    // Goes by points, so that kRightSecond and kWrongLater both count as second tries.
    second += PointsFor(outcome) == 1;
  }
  const int words = static_cast<int>(game.outcomes.size());
  std::string counts =
      "level=" + std::to_string(game.level) + "\r\nwords_chosen=" + std::to_string(words) +
      "\r\nwords_played=" + std::to_string(words) + "\r\nfirst_try=" + std::to_string(first) +
      "\r\nsecond_try=" + std::to_string(second) + "\r\npoints=" + std::to_string(points) +
      "\r\npossible=" + std::to_string(3 * words) + "\r\nended_early=no\r\n";
  // Words won at neither try are the missed ones: with 4 words, 1 first and 1 second, two lines
  // are added.
  for (int i = first + second; i < words; ++i) counts += "missed=\r\n";
  return counts;
}

}  // namespace test_common
