// The board of a turn: the list of items on the left, the "ABC order" box
// on the right that fills as the child picks, and the frames that say
// whether a try was right.
#include <algorithm>

#include "abcgame/game.h"
#include "platform/screen4.h"

namespace abcgame {

namespace screen = vpc::screen4;

int OrderEntries[kItems + 1];
int Placed = 0;

namespace {

// The boxes' area with room round it for their frames; the headings above
// it stay.
constexpr int kBoardTop = 64;
constexpr int kBoardBottom = 150;
// The order box (the right list box) and its frames, a pixel apart.
constexpr int kOrderBoxLeft = 220;
constexpr int kOrderBoxTop = 70;
constexpr int kOrderBoxRight = 292;
constexpr int kOrderBoxBottom = 143;

bool InAbcOrder(const std::string list[kItems + 1]) {
  for (int n = 1; n < kItems; ++n) {
    if (!ComesBefore(list[n], list[n + 1])) return false;
  }
  return true;
}

void Shuffle(const std::string items[kItems + 1]) {
  bool taken[kItems + 1] = {};
  for (int p = 1; p <= kItems; ++p) {
    int n = RandomPick(kItems);
    while (taken[n]) n = RandomPick(kItems);
    taken[n] = true;
    LeftList[p] = items[n];
  }
}

void ShowOrderLine(int level, int line) {
  ShowListEntry(line, ItemColumn(level, Side::kRight), RightList[line]);
}

}  // namespace

int ItemColumn(int level, Side side) {
  // A letter stands in the middle of its box, a word at the box's left.
  if (level == 1) return side == Side::kLeft ? 9 : 33;
  return side == Side::kLeft ? 5 : 29;
}

void DealItems(int level, int turn) {
  const std::string* items = TurnItems[level][turn];
  // Shown already in order, a turn would ask nothing.
  do {
    Shuffle(items);
  } while (InAbcOrder(LeftList));
  AbcOrder(LeftList, OrderEntries);
}

void DrawBoard(int level) {
  screen::FilledBox(0, kBoardTop, 319, kBoardBottom, 0);
  DrawListBoxes();
  Placed = 0;
  std::fill(std::begin(EntryGone), std::end(EntryGone), false);
  for (int n = 1; n <= kItems; ++n) {
    RightList[n].clear();
    ShowListEntry(n, ItemColumn(level, Side::kLeft), LeftList[n]);
  }
}

void MoveToOrderBox(int level, int entry) {
  // The cells go back to the bare box colour.
  const std::string blanks(LeftList[entry].size(), ' ');
  ShowListEntry(entry, ItemColumn(level, Side::kLeft), blanks);
  EntryGone[entry] = true;
  RightList[++Placed] = LeftList[entry];
  ShowOrderLine(level, Placed);
}

void ShowRightOrder(int level) {
  DrawListBox(Side::kRight);
  for (int line = 1; line <= kItems; ++line) {
    RightList[line] = LeftList[OrderEntries[line]];
    ShowOrderLine(level, line);
  }
  Placed = kItems;
}

std::string SpokenOrder() {
  std::string spoken;
  for (int line = 1; line <= kItems; ++line) {
    spoken += LeftList[OrderEntries[line]] + (line < kItems ? ", " : ".");
  }
  return spoken;
}

void FrameWrongPick(int entry) {
  // Two pixels thick round the entry's cell, inside the box: on the green
  // line above (the red band for entry 1) and the one below, and a row off
  // them, so that the frame neither crosses a line nor touches a letter.
  const Area cell = EntryArea(Side::kLeft, entry);
  const int top = cell.top - 1;
  const int bottom = 16 * entry + 72;  // the line under the entry
  screen::Box(cell.left, top, cell.right, bottom + 1, 2);
  screen::Box(cell.left + 1, top + 1, cell.right - 1, bottom, 2);
}

void FrameOrderBox() {
  FrameColour = 1;
  for (int v = 2; v <= 3; ++v) {
    screen::Box(kOrderBoxLeft - v, kOrderBoxTop - v, kOrderBoxRight + v, kOrderBoxBottom + v,
                FrameColour);
  }
}

}  // namespace abcgame
