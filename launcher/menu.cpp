/*
 * Shows the game menu and ends the program with the chosen entry's exit code. The entry table is
 * built at compile time from the painted positions and the games list, and an entry's index serves
 * alike as cursor, highlight, click target and the selection written to the player file. RunMenu
 * grabs the shapes and draws the panel, RunMenuLoop blinks the bar and returns the index, and
 * RunMenu then releases everything before it writes the file and leaves. Quit takes the way
 * through RunGoodbye.
 */
#include "launcher/menu.h"

#include <array>
#include <utility>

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
constexpr int kQuitStatus = 8;  // the goodbye's

// The painted entries' highlights (their exit codes come from the list).
constexpr MenuEntry kPaintedEntries[kPaintedGames + 1] = {
    {kPanelX + kHighlightOffsetX, kPanelY + 6, 34, 9, 0},
    {kPanelX + kHighlightOffsetX, kPanelY + 20, 35, 9, 0},
    {kPanelX + kHighlightOffsetX, kPanelY + 34, 27, 10, 0},
    {kPanelX + kHighlightOffsetX, kPanelY + 48, 8, 9, kQuitStatus},
};
// The lettered entries: over the hint, below Quit's rule, in the font's
// balloon lettering.
constexpr int kLetteredRowY = kPanelY + 62;
// Equal to the highlight height of 9, so the bars of entries 4 and 5 (rows 142-150 and 151-159)
// touch without overlapping.
constexpr int kLetteredRowStep = 9;
constexpr int kLetteredClearWidth = 140;
constexpr gfx::ColourSet kLetteredTextSet = 0;
constexpr int kCellWidth = 8;
constexpr int kPixelsPerByte = 4;

// A string length that can be evaluated at compile time, as the constexpr table needs.
constexpr int Length(const char* text) {
  int length = 0;
  while (text[length] != '\0') ++length;
  return length;
}

// Entries 0-2 take painted positions and the list's exit status, entry 3 keeps the goodbye's, and
// later entries get a row below Quit: entry 4 is game 3 at row 142, entry 5 is game 4 at row 151.
constexpr MenuEntry EntryOf(int entry) {
  if (entry <= kQuitEntry) {
    MenuEntry painted = kPaintedEntries[entry];
    if (entry != kQuitEntry) painted.exit_code = games_list::kGames[entry].exit_status;
    return painted;
  }
  const games_list::Game& game = games_list::kGames[GameOfEntry(entry)];
  // The bar spans the text and a margin: a title of 10 characters gives (80 + 4) / 4 + 1 = 22
  // bytes, 88 pixels, of which the text takes 80 from pixel 2 on.
  return {kPanelX + kHighlightOffsetX, kLetteredRowY + kLetteredRowStep * (entry - kQuitEntry - 1),
          (Length(game.title) * kCellWidth + 4) / kPixelsPerByte + 1, 9, game.exit_status};
}

// Expands the sequence 0, 1, 2 and on into one EntryOf call per entry, in index order.
template <int... kEntries>
constexpr std::array<MenuEntry, kMenuEntries> MakeMenu(std::integer_sequence<int, kEntries...>) {
  return {EntryOf(kEntries)...};
}

constexpr std::array<MenuEntry, kMenuEntries> kEntries =
    MakeMenu(std::make_integer_sequence<int, kMenuEntries>());

// The entry under the bar, read out as the bar comes to it.
void SayEntry(int cursor) {
  const char* title = CertificateTitle(cursor);
  vpc::Say(title != nullptr ? title : "Quit");
}

// XOR makes the second call undo the first, so calls have to come in pairs with the same cursor,
// or a bar stays behind.
void ToggleHighlight(int cursor) {
  const MenuEntry& entry = kMenu[cursor];
  gfx::XorBox(kHighlightPattern, entry.width_bytes, entry.height_rows, entry.highlight_x,
              entry.highlight_y);
}

// Games after the painted ones: their titles over the hint, one a row.
void LetterTheOtherGames() {
  // With just the three painted games there is nothing to letter, and the panel's hint stays
  // visible.
  if (kMenuEntries == kQuitEntry + 1) return;
  gfx::ClearRect(kPanelX + kHighlightOffsetX, kLetteredRowY - 1, kLetteredClearWidth,
                 kLetteredRowStep * kMostLetteredGames + 1);
  for (int entry = kQuitEntry + 1; entry < kMenuEntries; ++entry) {
    gfx::DrawText(games_list::kGames[GameOfEntry(entry)].title, kMenu[entry].highlight_x + 2,
                  kMenu[entry].highlight_y + 1, kLetteredTextSet);
  }
}

}  // namespace

// Gives other files the table while the array itself stays private here.
const std::array<MenuEntry, kMenuEntries>& kMenu = kEntries;

int MergedKeyValue(vpc::Key key) {
  return key.code != 0 ? key.code : key.scan;
}

// Adding kMenuEntries before taking 1 away keeps the dividend from going negative: with four
// entries, Up from 0 gives 3 % 4 = 3 and Down from 3 gives 4 % 4 = 0. Enter passes through
// untouched, which is what ends RunMenuLoop.
void ActOnKeyValue(int* cursor, int* key_value) {
  if (*key_value == kDigitDown || *key_value == vpc::kScanDown) {
    *cursor = (*cursor + 1) % kMenuEntries;
    *key_value = kNoKey;
  } else if (*key_value == kDigitUp || *key_value == vpc::kScanUp) {
    *cursor = (*cursor + kMenuEntries - 1) % kMenuEntries;
    *key_value = kNoKey;
  }
}

// Right and bottom edges are exclusive: entry 0 covers x 16 to 151 and rows 86 to 94.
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
  // Keys typed during the scene before must not choose a game.
  vpc::DropTypeAhead();
  SayEntry(cursor);
  while (key_value != kEnterKey) {
    ToggleHighlight(cursor);
    WaitTicks(kBlinkTicks);
    ToggleHighlight(cursor);
    WaitTicks(kBlinkTicks);
    // The bar is off at this point, so the cursor can move without leaving a highlight on the old
    // entry.
    const int before = cursor;
    if (vpc::KeyWaiting()) {
      const vpc::Key key = vpc::ReadKey();
      key_value = MergedKeyValue(key);
      if (vpc::IsClick(key)) {
        // A click on an entry is the bar moved there and Enter; the bar
        // shows once on the entry it came to.
        const int entry = MenuEntryAt(key.x, key.y);
        // A click beside the entries becomes a blank, so the loop goes on.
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
  // The grabs here and in the two door helpers fix the handle order that the release list below
  // repeats.
  const gfx::ShapeHandle menu_panel = gfx::INIT_SHAPE(PictureBufferB, 0, 115, 39, 84);
  GrabFiguresSteppingIn(&door);
  const gfx::ShapeHandle sprite4_image = gfx::INIT_SHAPE(PictureBufferB, 0, 125, 25, 53);
  const gfx::ShapeHandle sprite4_mask = gfx::INIT_SHAPE(PictureBufferB, 104, 125, 25, 53);

  StepInThroughTheDoor(door, 23);
  gfx::PutMaskedShape(sprite4_mask, sprite4_image, 144, 20);
  WaitTicks(8);
  gfx::PutShape(menu_panel, kPanelX, kPanelY);
  LetterTheOtherGames();

  const int selection = RunMenuLoop();

  WaitTicks(12);
  const gfx::ShapeHandle grabbed[] = {
      door.sprite1_image,   door.sprite1_mask, door.sprite2_image, door.sprite2_mask,
      door.sprite2_backing, menu_panel,        door.sprite3_image, door.sprite3_mask,
      door.sprite1_backing, sprite4_image,     sprite4_mask};
  // Releasing a shape moves higher handles down, so the list has to stay in grabbing order for the
  // newest to go first.
  FreeShapesNewestFirst(grabbed, sizeof grabbed / sizeof grabbed[0]);
  ReleasePictureBuffers();
  gfx::SetVideoMode(3);
  if (!WritePlayerFile(PlayerName.first, PlayerName.last, selection)) ExitCannotCreatePlayerFile();
  RestoreTickHandler();
  // RunGoodbye allocates its own buffers and installs the tick handler again, which is why both
  // were given up above. It exits by itself, so the line below serves the games.
  if (selection == kQuitEntry) RunGoodbye();
  vpc::Exit(kMenu[selection].exit_code);
}

}  // namespace launcher
