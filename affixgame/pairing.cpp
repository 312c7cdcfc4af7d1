// Levels 1 and 2: a root and a suffix, or a prefix and a root, make a word.
#include "affixgame/game.h"

namespace affixgame {

namespace screen = vpc::screen4;

namespace {

struct PairingTexts {
  std::string_view left_heading;
  int left_heading_column;
  std::string_view right_heading;
  int right_heading_column;
  std::string_view task;
};

const PairingTexts kPairingTexts[3] = {
    {},
    {"Root", 7, "Suffix", 30, "Match a suffix"},
    {"Prefix", 6, "Root", 31, "Match a prefix"},
};

constexpr int kPickRow = 20;
constexpr int kLeftPickColumn = 6;
constexpr int kRightPickColumn = 30;

void ShowTurnTexts(const PairingTexts& texts) {
  PrintAt(8, texts.left_heading_column, texts.left_heading);
  PrintAt(8, texts.right_heading_column, texts.right_heading);
  PrintAt(2, 2, texts.task);
  PrintAt(4, 2, "to a root word.");
}

bool IsYes(const std::string& key) {
  return key == "Y" || key == "y";
}

// One turn's picks and tries, from the first pick to the shown word.
void PlayPairingTurn(int level) {
  for (;;) {
    ResultWord.clear();
    LeftPick = SelectEntry(Side::kLeft);
    PrintAt(kPickRow, kLeftPickColumn, LeftList[LeftPick]);
    DrawPointer(Side::kLeft, LeftPick, 0);
    LeftPartNumber = FirstLeftPartNumber(level, LeftList[LeftPick]);

    RightPick = SelectEntry(Side::kRight);
    PrintAt(kPickRow, kRightPickColumn, RightList[RightPick]);
    DrawPointer(Side::kRight, RightPick, 0);
    ClearBelowRow(19);
    RightPartNumber = LastRightPartNumber(level, RightList[RightPick]);

    const int entry = FindPairEntry(level, LeftPartNumber, RightPartNumber);
    if (entry != 0) {
      ResultWord = Words[entry][level];
      AwardPoints();
      return;
    }

    ResultWord = "wrong";
    FrameColour = 2;
    ShowAttempt();
    const std::string& left = LeftList[LeftPick];
    const std::string& right = RightList[RightPick];
    PrintAt(kPickRow, kLeftPickColumn, left);
    FrameText(kPickRow, kLeftPickColumn, static_cast<int>(left.size()));
    PrintAt(kPickRow, kRightPickColumn, right);
    FrameText(kPickRow, kRightPickColumn, static_cast<int>(right.size()));
    ++TryCount;
    PutSprite(130, 78, HandsOnHead, PutAction::kXor);
    PutSprite(130, 78, ArmsUp, PutAction::kXor);

    if (TryCount <= 1) {
      ShowBalloon("Try again?", 8);
      BalloonLine(9, "(Y/N)");
      const std::string key = AskYesNo();
      screen::FilledBox(100, 40, 219, 144, 0);
      if (IsYes(key)) {
        screen::FilledBox(0, 144, 319, 199, 0);
        continue;
      }
    }
    ShowTargetWord(level);
    return;
  }
}

}  // namespace

void ShowTargetWord(int level) {
  PutSprite(130, 78, ArmsUp, PutAction::kCopy);
  ShowBalloon("Try", 7);
  BalloonLine(8, Words[TargetEntry][level] + "!");
}

void EndTurn() {
  ContinuePrompt();
  screen::FilledBox(100, 40, 219, 144, 0);
  screen::FilledBox(0, 144, 319, 199, 0);
  ++TurnNumber;
  TargetEntry = TurnOrder[TurnNumber];
}

void RunPairingLevel(int level) {
  const PairingTexts& texts = kPairingTexts[level == 2 ? 2 : 1];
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
    ShowTurnTexts(texts);
    BuildLists(level);
    TryCount = 0;
    ShowListEntries(level);
    PlayPairingTurn(level);
    EndTurn();
    ++TurnsDone;
    ShowScore();
  }
}

}  // namespace affixgame
