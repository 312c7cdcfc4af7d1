// The turns of the three levels: the given word on a card and the list of
// four on the other side (levels 1 and 2), or two lists and a clue (level
// 3); the picks, the tries and the answer.
#include "compoundgame/game.h"
#include "platform/screen4.h"
#include "platform/speech.h"

namespace compoundgame {

namespace screen = vpc::screen4;

namespace {

constexpr int kLeftColumn = 5;
constexpr int kRightColumn = 29;
constexpr int kCardRow = 14;  // the given word, in the middle of its card
constexpr int kClueRow = 4;

struct LevelTexts {
  std::string_view task;
  std::string_view task_second_row;  // row 4; empty where the clue stands
};

const LevelTexts kLevelTexts[kLevels + 1] = {
    {},
    {"Pick the second word", "to make one word."},
    {"Pick the first word", "to make one word."},
    {"Find the two words for:", ""},
};

// The side of the card, in levels 1 and 2.
Side GivenSide(int level) {
  return level == 1 ? Side::kLeft : Side::kRight;
}

// The right part at a random place, the other three around it in a random
// order.
void FillList(std::string* list, const std::string& right, const std::string* others) {
  const int place = RandomPick(4);
  bool used[kOtherWords + 1] = {};
  for (int p = 1; p <= 4; ++p) {
    if (p == place) {
      list[p] = right;
      continue;
    }
    int r = RandomPick(kOtherWords);
    while (used[r]) r = RandomPick(kOtherWords);
    used[r] = true;
    list[p] = others[r - 1];
  }
}

void ShowTurnTexts(int level) {
  const LevelTexts& texts = kLevelTexts[level];
  PrintAt(8, 7, "First");
  PrintAt(8, 30, "Second");
  PrintAt(2, 2, texts.task);
  if (!texts.task_second_row.empty()) PrintAt(4, 2, texts.task_second_row);
  if (level == 3) PrintWrapped(Words[3][TargetEntry].clue, kClueRow, kClueWidth, 2, 1);
  // The task, and what it is about: the given word or the clue.
  const CompoundWord& target = Words[level][TargetEntry];
  std::string spoken(texts.task);
  if (!texts.task_second_row.empty()) spoken.append(" ").append(texts.task_second_row);
  if (level == 1) spoken.append(" ").append(target.first).append(".");
  if (level == 2) spoken.append(" ").append(target.second).append(".");
  if (level == 3) spoken.append(" ").append(target.clue);
  vpc::Say(spoken);
}

// The given word in the middle of its card.
void ShowCard(Side side, const std::string& word) {
  const int middle_x = side == Side::kLeft ? 64 : 256;
  const int column = (middle_x - 4 * static_cast<int>(word.size()) + 4) / 8 + 1;
  PrintAt(kCardRow, column, word);
  InvertText(kCardRow, column, static_cast<int>(word.size()));
}

void ShowBoxes(int level) {
  if (level == 3) {
    DrawListBoxes();
    return;
  }
  DrawListBox(GivenSide(level), false);
  DrawListBox(GivenSide(level) == Side::kLeft ? Side::kRight : Side::kLeft);
}

void ShowEntries(int level) {
  for (int n = 1; n <= 4; ++n) {
    if (level != 1) ShowListEntry(n, kLeftColumn, LeftList[n]);
    if (level != 2) ShowListEntry(n, kRightColumn, RightList[n]);
  }
  if (level == 1) ShowCard(Side::kLeft, LeftList[LeftPick]);
  if (level == 2) ShowCard(Side::kRight, RightList[RightPick]);
}

// One turn's picks and tries, from the first pick to the shown word.
void PlayTurn(int level) {
  const CompoundWord& target = Words[level][TargetEntry];
  for (;;) {
    ResultWord.clear();
    // The given word stands on the row of the picks from the start.
    if (level == 1) PrintAt(kEchoRow, kLeftEchoColumn, target.first);
    if (level == 2) PrintAt(kEchoRow, kRightEchoColumn, target.second);
    if (level != 1) PickFrom(Side::kLeft, kEchoRow);
    if (level != 2) PickFrom(Side::kRight, kEchoRow);
    ClearBelowRow(19);
    if (PicksMakeTheWord(level)) {
      ResultWord = target.word;
      AwardPoints();
      return;
    }
    // Only what the child picked is framed; the given word stands beside it.
    if (ShowWrongPair({}, level != 1, level != 2)) {
      screen::FilledBox(0, 144, 319, 199, 0);
      continue;
    }
    RecordMissed(target.word);
    ShowAnswer(target.word);
    return;
  }
}

}  // namespace

void BuildLists(int level) {
  const CompoundWord& target = Words[level][TargetEntry];
  for (int p = 0; p <= 4; ++p) LeftList[p] = RightList[p] = "";
  if (level == 1) {
    LeftList[1] = target.first;
    LeftPick = 1;
  } else {
    FillList(LeftList, target.first, target.other_firsts);
  }
  if (level == 2) {
    RightList[1] = target.second;
    RightPick = 1;
  } else {
    FillList(RightList, target.second, target.other_seconds);
  }
}

bool PicksMakeTheWord(int level) {
  const CompoundWord& target = Words[level][TargetEntry];
  return LeftList[LeftPick] == target.first && RightList[RightPick] == target.second;
}

void RunLevel(int level) {
  StartLevel();
  for (;;) {
    ShowBoxes(level);
    EndGameIfLevelDone();
    ShowTurnTexts(level);
    BuildLists(level);
    TryCount = 0;
    ShowEntries(level);
    PlayTurn(level);
    EndTurn();
    if (level == 3) screen::FilledBox(0, 24, 223, 39, 0);  // the clue goes
    ++TurnsDone;
    ShowScore();
  }
}

}  // namespace compoundgame
