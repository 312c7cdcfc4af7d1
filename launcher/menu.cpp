#include "launcher/menu.h"

#include "launcher/certificate.h"
#include "launcher/door.h"
#include "launcher/exchange_files.h"
#include "launcher/gfx/gfx.h"
#include "launcher/resources.h"
#include "launcher/scenes.h"
#include "launcher/ticks.h"
#include "launcher/tones.h"
#include "platform/machine.h"
#include "platform/pointer.h"
#include "platform/speech.h"

namespace launcher {

namespace {

constexpr int kPanelX = 8;
constexpr int kPanelY = 80;
constexpr int kHighlightOffsetX = 8;
constexpr std::uint8_t kHighlightPattern = 0xFF;
constexpr int kBlinkTicks = 7;
constexpr int kDigitDown = '2';
constexpr int kDigitUp = '8';

// The entry under the bar, read out as the bar comes to it.
void SayEntry(int cursor) {
  const char* title = CertificateTitle(cursor);
  vpc::Say(title != nullptr ? title : "Quit");
}

void ToggleHighlight(int cursor) {
  const MenuEntry& entry = kMenu[cursor];
  gfx::XorBox(kHighlightPattern, entry.width_bytes, entry.height_rows, entry.highlight_x,
              entry.highlight_y);
}

}  // namespace

const MenuEntry kMenu[kMenuEntries] = {
    {kPanelX + kHighlightOffsetX, kPanelY + 6, 34, 9, 7},
    {kPanelX + kHighlightOffsetX, kPanelY + 20, 35, 9, 6},
    {kPanelX + kHighlightOffsetX, kPanelY + 34, 27, 10, 5},
    {kPanelX + kHighlightOffsetX, kPanelY + 48, 8, 9, 8},
};

int MergedKeyValue(vpc::Key key) {
  return key.code != 0 ? key.code : key.scan;
}

void ActOnKeyValue(int* cursor, int* key_value) {
  if (*key_value == kDigitDown || *key_value == vpc::kScanDown) {
    *cursor = (*cursor + 1) % kMenuEntries;
    *key_value = kNoKey;
  } else if (*key_value == kDigitUp || *key_value == vpc::kScanUp) {
    *cursor = (*cursor + kMenuEntries - 1) % kMenuEntries;
    *key_value = kNoKey;
  }
}

int MenuEntryAt(int x, int y) {
  for (int i = 0; i < kMenuEntries; ++i) {
    const MenuEntry& entry = kMenu[i];
    // The highlight covers width_bytes bytes of four pixels from its x.
    if (x >= entry.highlight_x && x < entry.highlight_x + 4 * entry.width_bytes &&
        y >= entry.highlight_y && y < entry.highlight_y + entry.height_rows) {
      return i;
    }
  }
  return -1;
}

int RunMenuLoop() {
  int cursor = 0;
  int key_value = kNoKey;
  vpc::DropTypeAhead();
  SayEntry(cursor);
  while (key_value != kEnterKey) {
    ToggleHighlight(cursor);
    WaitTicks(kBlinkTicks);
    ToggleHighlight(cursor);
    WaitTicks(kBlinkTicks);
    const int before = cursor;
    if (vpc::KeyWaiting()) {
      const vpc::Key key = vpc::ReadKey();
      key_value = MergedKeyValue(key);
      if (vpc::IsClick(key)) {
        // A click on an entry is the bar moved there and Enter; the bar
        // shows once on the entry it came to.
        const int entry = MenuEntryAt(key.x, key.y);
        key_value = entry < 0 ? kNoKey : kEnterKey;
        if (entry >= 0 && entry != cursor) {
          cursor = entry;
          ToggleHighlight(cursor);
          WaitTicks(kBlinkTicks);
          ToggleHighlight(cursor);
        }
      }
    }
    ActOnKeyValue(&cursor, &key_value);
    if (cursor != before) SayEntry(cursor);
  }
  return cursor;
}

void RunMenu() {
  DoorFigures door;
  GrabFiguresAtTheDoor(&door);
  const gfx::ShapeHandle menu_panel = gfx::INIT_SHAPE(PictureBufferB, 0, 115, 39, 84);
  GrabFiguresSteppingIn(&door);
  const gfx::ShapeHandle sprite4_image = gfx::INIT_SHAPE(PictureBufferB, 0, 125, 25, 53);
  const gfx::ShapeHandle sprite4_mask = gfx::INIT_SHAPE(PictureBufferB, 104, 125, 25, 53);

  StepInThroughTheDoor(door, 23);
  gfx::PutMaskedShape(sprite4_mask, sprite4_image, 144, 20);
  WaitTicks(8);
  gfx::PutShape(menu_panel, kPanelX, kPanelY);

  const int selection = RunMenuLoop();

  WaitTicks(12);
  const gfx::ShapeHandle grabbed[] = {
      door.sprite1_image,   door.sprite1_mask, door.sprite2_image, door.sprite2_mask,
      door.sprite2_backing, menu_panel,        door.sprite3_image, door.sprite3_mask,
      door.sprite1_backing, sprite4_image,     sprite4_mask};
  FreeShapesNewestFirst(grabbed, sizeof grabbed / sizeof grabbed[0]);
  ReleasePictureBuffers();
  gfx::SetVideoMode(3);
  if (!WritePlayerFile(PlayerName.first, PlayerName.last, selection)) ExitCannotCreatePlayerFile();
  RestoreTickHandler();
  if (selection == kQuitEntry) RunGoodbye();
  vpc::Exit(kMenu[selection].exit_code);
}

}  // namespace launcher
