// The two selection lists of a turn: their boxes, their entries, and the
// pick with the arrow keys, the guide figure pointing at the current entry.
#include "affixgame/game.h"
#include "platform/keyboard.h"
#include "platform/machine.h"

namespace affixgame {

namespace screen = vpc::screen4;

std::string LeftList[5];
std::string RightList[5];
Side PointerSide = Side::kLeft;
int Cursor = 2;

namespace {

constexpr int kBoxTop = 70;
constexpr int kBandBottom = 74;
constexpr int kBoxBottom = 143;
constexpr int kLeftBoxLeft = 28;
constexpr int kLeftBoxRight = 100;
constexpr int kRightBoxLeft = 220;
constexpr int kRightBoxRight = 292;
constexpr uint8_t kEnterCode = 13;

struct PointerPlace {
  const uint16_t* left_pose;
  const uint16_t* right_pose;
  int y;
};

// Stick raised for entry 1, level for 2 and 3, lowered for 4.
const PointerPlace kPointerPlaces[5] = {
    {nullptr, nullptr, 0},       {PointLeftHigh, PointRightHigh, 70}, {PointLeft, PointRight, 78},
    {PointLeft, PointRight, 94}, {PointLeftLow, PointRightLow, 98},
};
constexpr int kLeftPointerX = 105;
constexpr int kRightPointerX = 165;

int EntryRow(int entry) {
  return 9 + 2 * entry;
}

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

void DrawListBoxes() {
  screen::FilledBox(kLeftBoxLeft, kBoxTop, kLeftBoxRight, kBandBottom, 2);
  screen::FilledBox(kLeftBoxLeft, kBandBottom + 1, kLeftBoxRight, kBoxBottom, 3);
  screen::FilledBox(kRightBoxRight, kBoxTop, kRightBoxLeft, kBandBottom, 2);
  screen::FilledBox(kRightBoxRight, kBandBottom + 1, kRightBoxLeft, kBoxBottom, 3);
  for (int v = 2; v <= 5; ++v) {
    const int y = 16 * v + 56;
    screen::Line(kLeftBoxLeft, y, kLeftBoxRight, y, 1);
    screen::Line(kRightBoxRight - 1, y, kRightBoxLeft, y, 1);
  }
}

void ShowListEntries(int level) {
  for (int n = 1; n <= 4; ++n) {
    for (Side side : {Side::kLeft, Side::kRight}) {
      const std::string text = ListEntryText(level, side, n);
      const int column = EntryColumn(level, side);
      PrintAt(EntryRow(n), column, text);
      InvertText(EntryRow(n), column, static_cast<int>(text.size()));
    }
  }
}

void ShowHelpLine() {
  PrintCentred(23, "Arrows to move.   ENTER to select.");
}

void DrawPointer(Side side, int entry, int colour) {
  const PointerPlace& place = kPointerPlaces[entry];
  if (side == Side::kLeft) {
    PutSprite(kLeftPointerX, place.y, place.left_pose, PutAction::kXor);
    if (entry == 4) screen::Line(103, 133, 115, 128, colour);
  } else {
    PutSprite(kRightPointerX, place.y, place.right_pose, PutAction::kXor);
    if (entry == 4) screen::Line(203, 125, 217, 132, colour);
  }
}

void MoveUp() {
  DrawPointer(PointerSide, Cursor, 0);
  Cursor = ((Cursor - 1) + 3) % 4 + 1;
  DrawPointer(PointerSide, Cursor, 3);
}

void MoveDown() {
  DrawPointer(PointerSide, Cursor, 0);
  Cursor = ((Cursor - 1) + 1) % 4 + 1;
  DrawPointer(PointerSide, Cursor, 3);
}

int SelectEntry(Side side) {
  ShowHelpLine();
  PointerSide = side;
  Cursor = 2;
  DrawPointer(PointerSide, Cursor, 3);
  vpc::SetKeyNotification(vpc::kScanUp, MoveUp);
  vpc::SetKeyNotification(vpc::kScanDown, MoveDown);
  // The arrows never arrive here: their notifications take them. Every
  // other key but ENTER is dropped without a sound.
  for (;;) {
    vpc::Key key;
    if (vpc::TryReadKey(&key) && key.code == kEnterCode) break;
    vpc::Halt();
  }
  for (uint8_t scan : {vpc::kScanUp, vpc::kScanDown, vpc::kScanLeft, vpc::kScanRight}) {
    vpc::SetKeyNotification(scan, nullptr);
  }
  return Cursor;
}

}  // namespace affixgame
