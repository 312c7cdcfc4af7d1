// A level's turns: the child picks the items of the left list in ABC order,
// each right pick moving into the order box; a wrong pick ends the try.
#include <cstdint>

#include "abcgame/game.h"
#include "platform/speech.h"

namespace abcgame {

namespace {

constexpr int kFigureX = 130;
constexpr int kFigureY = 78;
// Long enough to see the last item go over on its own.
constexpr double kLastItem_s = 0.5;
// The left box's last pixel column, x = 100, rows 70-143: one byte a row.
constexpr int kEdgeX = 100;
constexpr int kEdgeTop = 70;
constexpr int kEdgeBottom = 143;
constexpr int kEdgeWords = 2 + (kEdgeBottom - kEdgeTop + 1 + 1) / 2;

// "Try again?" clears the middle of the screen from x = 100 on, which takes
// the left box's edge with it; the box stays whole for the answer.
bool AskTryAgainKeepingTheBox() {
  uint16_t edge[kEdgeWords];
  CaptureImage(kEdgeX, kEdgeTop, kEdgeX, kEdgeBottom, edge);
  const bool again = AskTryAgain();
  PutSprite(kEdgeX, kEdgeTop, edge, PutAction::kCopy);
  return again;
}

void ShowOrderAnswer(int level) {
  ShowRightOrder(level);
  std::string order;
  for (int line = 1; line <= kItems; ++line) order += (line > 1 ? " " : "") + RightList[line];
  RecordMissed(order);
  PutSprite(kFigureX, kFigureY, ArmsUp, PutAction::kCopy);
  ShowBalloon("It goes", 7, "like this!", 8);
  vpc::Say("It goes like this! " + SpokenOrder());
}

void ShowRightTurn(int level) {
  WaitSeconds(kLastItem_s);
  MoveToOrderBox(level, NextInOrder());
  const std::string& praise = GivePoints();
  PutSprite(kFigureX, kFigureY, HandsOnHead, PutAction::kXor);
  ShowScore();
  FrameOrderBox();
  vpc::Say(praise + " " + SpokenOrder());
  Cheer();
}

}  // namespace

int NextInOrder() {
  return Placed < kItems ? OrderEntries[Placed + 1] : 0;
}

void PlayOrderTurn(int level) {
  for (;;) {
    DrawBoard(level);
    int wrong_pick = 0;
    // The fourth item needs no pick.
    while (Placed < kItems - 1 && wrong_pick == 0) {
      const int pick = SelectEntry(Side::kLeft);
      DrawPointer(Side::kLeft, pick, 0);
      if (pick == NextInOrder()) {
        MoveToOrderBox(level, pick);
      } else {
        wrong_pick = pick;
      }
    }
    ClearBelowRow(19);  // the help line
    if (wrong_pick == 0) {
      ShowRightTurn(level);
      return;
    }
    FrameWrongPick(wrong_pick);
    ++TryCount;
    PutSprite(kFigureX, kFigureY, ArmsUp, PutAction::kXor);
    if (TryCount <= 1 && AskTryAgainKeepingTheBox()) continue;  // the same four items again
    ShowOrderAnswer(level);
    return;
  }
}

void RunOrderLevel(int level) {
  // A level has its own number of turns.
  MakeTurnOrder(TurnCounts[level]);
  StartLevel();
  for (;;) {
    EndGameIfLevelDone();
    ShowTurnTexts(level);
    DealItems(level, TargetEntry);
    TryCount = 0;
    PlayOrderTurn(level);
    EndTurn();
    ++TurnsDone;
    ShowScore();
  }
}

}  // namespace abcgame
