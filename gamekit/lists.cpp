// The list boxes and the pick with the arrow keys, the guide figure pointing
// at the current entry.
#include "gamekit/lists.h"

#include <cstdint>

#include "gamekit/figure.h"
#include "gamekit/screen.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/pointer.h"
#include "platform/screen4.h"
#include "platform/speech.h"

namespace gamekit {

namespace screen = vpc::screen4;

std::string LeftList[5];
std::string RightList[5];
Side PointerSide = Side::kLeft;
int Cursor = 2;
bool EntryGone[5];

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

}  // namespace

void DrawListBox(Side side, bool separators) {
  if (side == Side::kLeft) {
    screen::FilledBox(kLeftBoxLeft, kBoxTop, kLeftBoxRight, kBandBottom, 2);
    screen::FilledBox(kLeftBoxLeft, kBandBottom + 1, kLeftBoxRight, kBoxBottom, 3);
  } else {
    screen::FilledBox(kRightBoxRight, kBoxTop, kRightBoxLeft, kBandBottom, 2);
    screen::FilledBox(kRightBoxRight, kBandBottom + 1, kRightBoxLeft, kBoxBottom, 3);
  }
  if (!separators) return;
  for (int v = 2; v <= 5; ++v) {
    const int y = 16 * v + 56;
    if (side == Side::kLeft) {
      screen::Line(kLeftBoxLeft, y, kLeftBoxRight, y, 1);
    } else {
      // The right separators end one pixel short of the box's right edge.
      screen::Line(kRightBoxRight - 1, y, kRightBoxLeft, y, 1);
    }
  }
}

void DrawListBoxes() {
  DrawListBox(Side::kLeft);
  DrawListBox(Side::kRight);
}

Area EntryArea(Side side, int entry) {
  Area area;
  area.left = side == Side::kLeft ? kLeftBoxLeft : kRightBoxLeft;
  area.right = side == Side::kLeft ? kLeftBoxRight : kRightBoxRight;
  // The separators DrawListBox draws lie at 16 * entry + 72.
  area.top = entry == 1 ? kBandBottom + 1 : 16 * entry + 57;
  area.bottom = entry == 4 ? kBoxBottom : 16 * entry + 72;
  return area;
}

int EntryAt(Side side, int x, int y) {
  for (int entry = 1; entry <= 4; ++entry) {
    if (EntryArea(side, entry).Holds(x, y)) return entry;
  }
  return 0;
}

int EntryRow(int entry) {
  return 9 + 2 * entry;
}

void ShowListEntry(int entry, int column, std::string_view text) {
  PrintAt(EntryRow(entry), column, text);
  InvertText(EntryRow(entry), column, static_cast<int>(text.size()));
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

namespace {

// The next open entry `step` (1 down, 3 up) from `entry`, wrapping round;
// `entry` itself when no other is open.
int NextOpenEntry(int entry, int step) {
  int next = entry;
  for (int tries = 0; tries < 4; ++tries) {
    next = ((next - 1) + step) % 4 + 1;
    if (!EntryGone[next]) return next;
  }
  return entry;
}

}  // namespace

// The entry the pointer has come to, read out.
void SayPointedEntry() {
  vpc::Say((PointerSide == Side::kLeft ? LeftList : RightList)[Cursor]);
}

void MoveUp() {
  DrawPointer(PointerSide, Cursor, 0);
  Cursor = NextOpenEntry(Cursor, 3);
  DrawPointer(PointerSide, Cursor, 3);
  SayPointedEntry();
}

void MoveDown() {
  DrawPointer(PointerSide, Cursor, 0);
  Cursor = NextOpenEntry(Cursor, 1);
  DrawPointer(PointerSide, Cursor, 3);
  SayPointedEntry();
}

int SelectEntry(Side side) {
  ShowHelpLine();
  PointerSide = side;
  Cursor = EntryGone[2] ? NextOpenEntry(2, 1) : 2;
  DrawPointer(PointerSide, Cursor, 3);
  // The task of the turn, or its clue, is heard to its end first.
  if (!vpc::Speaking()) SayPointedEntry();
  vpc::SetKeyNotification(vpc::kScanUp, MoveUp);
  vpc::SetKeyNotification(vpc::kScanDown, MoveDown);
  // The arrows never arrive here: their notifications take them. Every
  // other key but ENTER is dropped without a sound; a click on an open
  // entry of this side moves the pointer there and picks it.
  for (;;) {
    vpc::Key key;
    if (vpc::TryReadKey(&key)) {
      if (key.code == kEnterCode) break;
      const int entry = vpc::IsClick(key) ? EntryAt(side, key.x, key.y) : 0;
      if (entry > 0 && !EntryGone[entry]) {
        if (entry != Cursor) {
          DrawPointer(PointerSide, Cursor, 0);
          Cursor = entry;
          DrawPointer(PointerSide, Cursor, 3);
        }
        break;
      }
    }
    vpc::HaltForKey();
  }
  for (uint8_t scan : {vpc::kScanUp, vpc::kScanDown, vpc::kScanLeft, vpc::kScanRight}) {
    vpc::SetKeyNotification(scan, nullptr);
  }
  return Cursor;
}

}  // namespace gamekit
