#include "tests/common/whole_game.h"

namespace test_common {

GameRun::GameRun(const std::string& program, const std::string& keys, int menu_entry,
                 const Prepare& prepare, const std::vector<std::string>& env)
    : folder_("gamerun-") {
  folder_.Write("out.dat", "Anna\r\nSmith\r\n" + std::to_string(menu_entry) + "\r\n");
  folder_.Write("keys.txt", keys);
  if (prepare) prepare(folder_);
  RunOptions options;
  options.folder = folder_.path();
  options.env = {"WORDSKILLS_KEYS=keys.txt", "WORDSKILLS_SOUND_LOG=sound.log"};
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

}  // namespace test_common
