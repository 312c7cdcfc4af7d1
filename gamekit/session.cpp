// The start and the end of a game's run.
#include "gamekit/session.h"

#include <cmath>
#include <cstdint>

#include "gamekit/pauses.h"
#include "gamekit/play_record.h"
#include "gamekit/player_file.h"
#include "gamekit/score_file.h"
#include "gamekit/screen.h"
#include "gamekit/turn_order.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "platform/random.h"
#include "platform/screen4.h"

namespace gamekit {

int Level = 1;
int WordCount = 2;
int TurnNumber = 0;
int TargetEntry = 1;
int TurnsDone = 0;
int Score = 0;
int EscQuit = 0;

namespace {

constexpr int kExitFileFailure = 1;
constexpr double kReport_s = 3.0;  // long enough to read a report in a window

}  // namespace

void StopWithReport(const char* line) {
  vpc::ConsoleWrite(line);
  WaitSeconds(kReport_s);
  vpc::Exit(kExitFileFailure);
}

void OpenGame() {
  SetUpScreen();
  if (!ReadPlayerFile(&FirstName, &LastName)) {
    StopWithReport("Error: cannot read the names in OUT.DAT\n");
  }
  vpc::Randomize(static_cast<uint32_t>(std::lround(vpc::TimeOfDaySeconds() * 100)));
  MakeTurnOrder();
}

void StartGame(void (*load_content)(), void (*build_poses)(), void (*show_title)()) {
  OpenGame();
  load_content();
  TurnNumber = 0;
  build_poses();
  vpc::screen4::ClearScreen();
  show_title();
}

void EndGame() {
  vpc::screen4::ClearScreen();
  const int possible = (TurnNumber + EscQuit) * 3 - 3;
  if (!WriteScoreFile(Score, possible)) StopWithReport("Error: cannot write IN.DAT\n");
  // Only the history misses it when it cannot be written.
  WritePlayRecord(Score, possible);
  vpc::Exit(0);
}

}  // namespace gamekit
