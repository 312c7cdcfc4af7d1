// What the games' whole-game tests share: one run of a game program,
// headless, in a fresh folder with the launcher's OUT.DAT and a key script;
// how a turn of a game goes; and the IN.DAT that a game of such turns
// leaves.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/common/click_script.h"
#include "tests/common/program_run.h"
#include "tests/common/scratch_folder.h"

namespace test_common {

constexpr int kScriptEnded = 3;  // the exit status when the key script runs out

class GameRun {
 public:
  // Puts the game's data file (or anything else) into the folder first.
  using Prepare = std::function<void(const ScratchFolder&)>;
  // OUT.DAT names Anna Smith and the game's menu entry; `env` adds to the
  // run's environment (a clock start, say).
  GameRun(const std::string& program, const std::string& keys, int menu_entry,
          const Prepare& prepare = nullptr, const std::vector<std::string>& env = {});
  const RunResult& result() const { return result_; }
  std::string File(const std::string& name) const { return folder_.Read(name); }
  bool Exists(const std::string& name) const { return folder_.Exists(name); }
  // The display memory of the shot NAME.
  std::string ShotFile(const std::string& name) const { return folder_.File(name + ".vram"); }

 private:
  ScratchFolder folder_;
  RunResult result_;
};

// How a turn goes.
enum class Outcome {
  kRightFirst,   // right at the first try: 3 points
  kRightSecond,  // wrong, "y", then right: 1 point
  kWrongLater,   // a later pick of the first try wrong, "y", then right: 1 point
  kWrongThenNo,  // wrong, "n": the answer is shown, no points
  kWrongTwice,   // wrong, "Y", wrong again: the answer is shown, no points
};
int PointsFor(Outcome outcome);

// A whole game: its level, how each of its turns goes, and the IN.DAT it
// leaves, byte for byte.
struct GameCase {
  int level;
  std::vector<Outcome> outcomes;
  const char* score_file;
};
// "n" (no instructions), the level and the word count ("10" is the keys 1
// and 0).
std::string OpeningKeys(const GameCase& game);
// Names a case of a game suite by its level: "Level1".
std::string LevelName(const testing::TestParamInfo<GameCase>& info);

// IN.DAT: two numbers in the standard number format, one a line.
std::string ScoreFileBytes(int score, int possible);
// The IN.DAT of the whole game: its points, then 3 for each word.
std::string ScoreFileBytes(const GameCase& game);

// PLAY.DAT without its time, and with "missed=" for each word missed (which
// words they are is the game's own).
std::string PlayRecordCounts(const std::string& play_dat);
// The same of the whole game, from its outcomes.
std::string PlayRecordCounts(const GameCase& game);

// A whole game played: `player` (made with the level and OpeningKeys) adds
// each turn's keys with PlayTurn, then a Run of the game (made from the
// keys) ends with status 0 and leaves the case's IN.DAT, and a PLAY.DAT
// that counts the case's outcomes (the words missed are the game's own).
template <typename Run, typename Player>
void PlayWholeGame(const GameCase& game, Player* player) {
  for (Outcome outcome : game.outcomes) {
    player->PlayTurn(outcome);
    if (testing::Test::HasFatalFailure()) return;
  }
  const Run run(player->keys());
  EXPECT_EQ(run.result().status, 0) << run.result().out << run.result().err;
  EXPECT_EQ(run.File("in.dat"), game.score_file) << player->keys();
  EXPECT_EQ(ScoreFileBytes(game), game.score_file);  // the outcomes' points
  EXPECT_EQ(PlayRecordCounts(run.File("play.dat")), PlayRecordCounts(game)) << player->keys();
}

// The game of `keys` played again by clicks only (ClicksForKeys): it ends
// the same, and leaves the same IN.DAT, PLAY.DAT and sound log, byte for
// byte: a click is its key, at the same moment.
template <typename Run>
void ExpectTheSameGameByClicks(const std::string& keys, Picks picks) {
  const Run by_keys(keys);
  const std::string clicks = ClicksForKeys(keys, picks);
  const Run by_clicks(clicks);
  EXPECT_EQ(by_clicks.result().status, by_keys.result().status) << by_clicks.result().err;
  for (const char* name : {"in.dat", "play.dat", "sound.log"}) {
    EXPECT_EQ(by_clicks.File(name), by_keys.File(name)) << name << "\n" << keys << "\n" << clicks;
  }
}

}  // namespace test_common
