// What the affix game's lists show: each level's parts, with the hyphens
// the level adds, at the level's columns.
#include "affixgame/game.h"

namespace affixgame {

namespace {

int EntryColumn(int level, Side side) {
  if (side == Side::kLeft) return level == 1 ? 5 : 6;
  return level == 2 ? 29 : 30;
}

}  // namespace

std::string ListEntryText(int level, Side side, int entry) {
  const std::string& stored = side == Side::kLeft ? LeftList[entry] : RightList[entry];
  if (level == 1) return stored;
  if (side == Side::kLeft) return stored + "-";  // a prefix
  if (level == 3) return "-" + stored;           // a level-3 suffix
  return stored;                                 // a level-2 root
}

void ShowListEntries(int level) {
  for (int n = 1; n <= 4; ++n) {
    for (Side side : {Side::kLeft, Side::kRight}) {
      ShowListEntry(n, EntryColumn(level, side), ListEntryText(level, side, n));
    }
  }
}

}  // namespace affixgame
