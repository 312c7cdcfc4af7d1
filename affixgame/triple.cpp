// Level 3: a prefix and a suffix make a word with the root that is given.
#include "affixgame/game.h"
#include "platform/screen4.h"
#include "platform/speech.h"

namespace affixgame {

namespace screen = vpc::screen4;

namespace {

constexpr int kLevel = 3;
constexpr int kRootRow = 5;
constexpr int kPickRow = 21;

void ShowTurnTexts() {
  PrintAt(8, 6, "Prefix");
  PrintAt(8, 30, "Suffix");
  PrintAt(2, 2, "Match a prefix and");
  PrintAt(3, 2, "a suffix to:");
}

void PlayTripleTurn() {
  const std::string& root = Roots3[TargetEntry];
  for (;;) {
    ClearBelowRow(19);
    PrintCentred(kPickRow, root);
    ResultWord.clear();

    PickFrom(Side::kLeft, kPickRow);
    screen::FilledBox(100, 30, 220, 42, 0);  // the root on row 5 goes
    LeftPartNumber = FirstLeftPartNumber(kLevel, LeftList[LeftPick]);
    PickFrom(Side::kRight, kPickRow);
    RightPartNumber = LastRightPartNumber(kLevel, RightList[RightPick]);

    const int entry = FindTripleEntry(TargetEntry, LeftPartNumber, RightPartNumber);
    if (entry != 0) {
      ResultWord = Words[entry][kLevel];
      AwardPoints();
      return;
    }
    if (ShowWrongPair(root)) continue;  // the next attempt clears the lower screen
    ShowTargetWord(kLevel);
    return;
  }
}

}  // namespace

void RunTripleLevel() {
  StartLevel();
  for (;;) {
    DrawListBoxes();
    EndGameIfLevelDone();
    ShowTurnTexts();
    const std::string& root = Roots3[TargetEntry];
    PrintCentred(kRootRow, root);
    vpc::Say("Match a prefix and a suffix to: " + root + ".");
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
