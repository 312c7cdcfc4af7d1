// The shared steps of a turn.
#include "gamekit/turn.h"

#include "gamekit/attempt.h"
#include "gamekit/balloon.h"
#include "gamekit/banner.h"
#include "gamekit/figure.h"
#include "gamekit/frame.h"
#include "gamekit/score_panel.h"
#include "gamekit/screen.h"
#include "gamekit/session.h"
#include "gamekit/turn_order.h"
#include "platform/screen4.h"

namespace gamekit {

namespace screen = vpc::screen4;

int LeftPick = 0;
int RightPick = 0;
int TryCount = 0;
std::string ResultWord;

void StartLevel() {
  screen::ClearScreen();
  TurnNumber = 1;
  TargetEntry = TurnOrder[1];
  TurnsDone = 0;
  DrawScorePanel();
}

void EndGameIfLevelDone() {
  // EndTurn has already moved TurnNumber past the last word, which EndGame's sum expects: after 5
  // words it is 6, and 6 * 3 - 3 = 15 points were possible.
  if (TurnsDone != WordCount) return;
  ClearBelowRow(6);
  EndGame();
}

int PickFrom(Side side, int echo_row) {
  const bool left = side == Side::kLeft;
  const int pick = SelectEntry(side);
  (left ? LeftPick : RightPick) = pick;
  PrintAt(echo_row, left ? kLeftEchoColumn : kRightEchoColumn, (left ? LeftList : RightList)[pick]);
  DrawPointer(side, pick, 0);
  return pick;
}

bool ShowWrongPair(std::string_view middle, bool frame_left, bool frame_right) {
  ResultWord = "wrong";
  FrameColour = 2;
  ShowAttempt();
  const std::string& left = LeftList[LeftPick];
  const std::string& right = RightList[RightPick];
  PrintAt(kEchoRow, kLeftEchoColumn, left);
  if (frame_left) FrameText(kEchoRow, kLeftEchoColumn, static_cast<int>(left.size()));
  PrintAt(kEchoRow, kRightEchoColumn, right);
  if (frame_right) FrameText(kEchoRow, kRightEchoColumn, static_cast<int>(right.size()));
  ++TryCount;
  if (!middle.empty()) PrintCentred(kEchoRow, middle);
  // XOR with the same picture erases it, so this pair swaps the figure only if HandsOnHead stands
  // at this place.
  PutSprite(130, 78, HandsOnHead, PutAction::kXor);
  PutSprite(130, 78, ArmsUp, PutAction::kXor);
  // TryCount is already raised: the first wrong pick makes it 1 and asks, the second makes it 2
  // and returns false without asking.
  return TryCount <= 1 && AskTryAgain();
}

void EndTurn() {
  ContinuePrompt();
  screen::FilledBox(100, 40, 219, 144, 0);
  screen::FilledBox(0, 144, 319, 199, 0);
  // Only after the prompt: Esc there ends the game with the old number, and counting up earlier
  // would add a word to the possible score.
  ++TurnNumber;
  TargetEntry = TurnOrder[TurnNumber];
}

}  // namespace gamekit
