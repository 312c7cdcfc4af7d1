// Levels 1 and 2: a root and a suffix, or a prefix and a root, make a word.
#include "affixgame/game.h"
#include "platform/screen4.h"
#include "platform/speech.h"

namespace affixgame {

namespace screen = vpc::screen4;

namespace {

// Runs levels 1 and 2 as an endless loop of turns that differ only in the texts chosen by level. A
// turn builds and shows the two lists, takes a pick from each, turns the picked texts into part
// numbers and looks those up in the tables. A taught pair earns points, and a wrong one leads to
// another try or to the target's word.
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

void ShowTurnTexts(const PairingTexts& texts) {
  PrintAt(8, texts.left_heading_column, texts.left_heading);
  PrintAt(8, texts.right_heading_column, texts.right_heading);
  PrintAt(2, 2, texts.task);
  PrintAt(4, 2, "to a root word.");
  vpc::Say(std::string(texts.task) + " to a root word.");
}

// One turn's picks and tries, from the first pick to the shown word.
void PlayPairingTurn(int level) {
  for (;;) {
    ResultWord.clear();
    PickFrom(Side::kLeft, kEchoRow);
    LeftPartNumber = FirstLeftPartNumber(level, LeftList[LeftPick]);
    PickFrom(Side::kRight, kEchoRow);
    ClearBelowRow(19);
    // Equal texts on the right share the highest number: were entries 3 and 9 to have the same
    // suffix, both would give 9, and root 3 would match only through an alternate entry (3, 9).
    RightPartNumber = LastRightPartNumber(level, RightList[RightPick]);

    const int entry = FindPairEntry(level, LeftPartNumber, RightPartNumber);
    if (entry != 0) {
      // The entry may be an alternate or another canonical one, so a taught word counts even when
      // it is not the target.
      ResultWord = Words[entry][level];
      AwardPoints();
      return;
    }
    if (ShowWrongPair({})) {
      screen::FilledBox(0, 144, 319, 199, 0);
      continue;
    }
    ShowTargetWord(level);
    return;
  }
}

}  // namespace

void ShowTargetWord(int level) {
  RecordMissed(Words[TargetEntry][level]);
  ShowAnswer(Words[TargetEntry][level]);
}

void RunPairingLevel(int level) {
  const PairingTexts& texts = kPairingTexts[level == 2 ? 2 : 1];
  StartLevel();
  for (;;) {
    DrawListBoxes();
    EndGameIfLevelDone();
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
