// Level 3: a prefix and a suffix make a word with the root that is given.
#include "affixgame/game.h"

namespace affixgame {

namespace screen = vpc::screen4;

namespace {

constexpr int kLevel = 3;
constexpr int kRootRow = 5;
constexpr int kPickRow = 21;
constexpr int kFramedRow = 20;
constexpr int kLeftPickColumn = 6;
constexpr int kRightPickColumn = 30;

void ShowTurnTexts() {
  PrintAt(8, 6, "Prefix");
  PrintAt(8, 30, "Suffix");
  PrintAt(2, 2, "Match a prefix and");
  PrintAt(3, 2, "a suffix to:");
}

bool IsYes(const std::string& key) {
  return key == "Y" || key == "y";
}

void PlayTripleTurn() {
  const std::string& root = Roots3[TargetEntry];
  for (;;) {
    ClearBelowRow(19);
    PrintCentred(kPickRow, root);
    ResultWord.clear();

    LeftPick = SelectEntry(Side::kLeft);
    screen::FilledBox(100, 30, 220, 42, 0);  // the root on row 5 goes
    PrintAt(kPickRow, kLeftPickColumn, LeftList[LeftPick]);
    DrawPointer(Side::kLeft, LeftPick, 0);
    LeftPartNumber = FirstLeftPartNumber(kLevel, LeftList[LeftPick]);

    RightPick = SelectEntry(Side::kRight);
    PrintAt(kPickRow, kRightPickColumn, RightList[RightPick]);
    DrawPointer(Side::kRight, RightPick, 0);
    RightPartNumber = LastRightPartNumber(kLevel, RightList[RightPick]);

    const int entry = FindTripleEntry(TargetEntry, LeftPartNumber, RightPartNumber);
    if (entry != 0) {
      ResultWord = Words[entry][kLevel];
      AwardPoints();
      return;
    }

    ResultWord = "wrong";
    FrameColour = 2;
    ShowAttempt();
    const std::string& prefix = LeftList[LeftPick];
    const std::string& suffix = RightList[RightPick];
    PrintAt(kFramedRow, kLeftPickColumn, prefix);
    FrameText(kFramedRow, kLeftPickColumn, static_cast<int>(prefix.size()));
    PrintAt(kFramedRow, kRightPickColumn, suffix);
    FrameText(kFramedRow, kRightPickColumn, static_cast<int>(suffix.size()));
    ++TryCount;
    PrintCentred(kFramedRow, root);
    PutSprite(130, 78, HandsOnHead, PutAction::kXor);
    PutSprite(130, 78, ArmsUp, PutAction::kXor);

    if (TryCount <= 1) {
      ShowBalloon("Try again?", 8);
      BalloonLine(9, "(Y/N)");
      const std::string key = AskYesNo();
      screen::FilledBox(100, 40, 219, 144, 0);
      if (IsYes(key)) continue;
    }
    ShowTargetWord(kLevel);
    return;
  }
}

}  // namespace

void RunTripleLevel() {
  screen::ClearScreen();
  TurnNumber = 1;
  TargetEntry = TurnOrder[1];
  TurnsDone = 0;
  DrawScorePanel();
  for (;;) {
    DrawListBoxes();
    if (TurnsDone == WordCount) {
      ClearBelowRow(6);
      EndGame();
    }
    ShowTurnTexts();
    const std::string& root = Roots3[TargetEntry];
    PrintCentred(kRootRow, root);
    const std::string blanks(root.size(), ' ');
    BuildLists(kLevel);
    TryCount = 0;
    ShowListEntries(kLevel);
    PlayTripleTurn();
    EndTurn();
    PrintCentred(kRootRow, blanks);
    screen::FilledBox(0, 0, 200, 50, 0);  // task lines and root go
    ++TurnsDone;
    ShowScore();
  }
}

}  // namespace affixgame
