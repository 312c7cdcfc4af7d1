// The game menu: the games of games.list and a quit entry, a blinking
// highlight, and the way out of the program with the exit code that names
// the choice.
#pragma once

#include <array>

#include "games_list.h"
#include "platform/keyboard.h"

namespace launcher {

// The menu picture paints the titles of the list's first three games and,
// below them, Quit; the entries keep that order (out.dat's entry 3 is
// Quit). A game after those is lettered below Quit, as entry 4 and on.
constexpr int kPaintedGames = 3;
constexpr int kMostLetteredGames = 2;  // the rows below Quit
static_assert(games_list::kGameCount >= kPaintedGames, "the menu picture paints three games");
static_assert(games_list::kGameCount <= kPaintedGames + kMostLetteredGames,
              "the menu has room for two games below Quit");
constexpr int kMenuEntries = games_list::kGameCount + 1;
constexpr int kQuitEntry = kPaintedGames;

// The game of a menu entry (an index of games_list::kGames), -1 for Quit
// and for an entry that is not in the menu.
constexpr int GameOfEntry(int entry) {
  if (entry < 0 || entry >= kMenuEntries || entry == kQuitEntry) return -1;
  return entry < kQuitEntry ? entry : entry - 1;
}
constexpr int kNoKey = ' ';  // the key value before any key and after a move
constexpr int kEnterKey = 13;

struct MenuEntry {
  int highlight_x;
  int highlight_y;
  int width_bytes;
  int height_rows;
  int exit_code;  // for the quit entry, the goodbye's
};

extern const std::array<MenuEntry, kMenuEntries>& kMenu;

// The character code of a key, or its scan code when the character code is
// 0, so that H and P act as the Up and Down arrows and 8 and 2 do too.
int MergedKeyValue(vpc::Key key);

// Moves the cursor for the digit 2 or Down (down, wrapping from 3 to 0) and
// for the digit 8 or Up (up, wrapping from 0 to 3); after a move the key
// value is a blank again. Every other value is left as it is.
void ActOnKeyValue(int* cursor, int* key_value);

// The entry whose highlight holds the picture's pixel (x, y), or -1.
int MenuEntryAt(int x, int y);

// Blinks the highlight 7 ticks on and 7 off and examines at most one key or
// click a cycle, until Enter or a click on an entry; returns the entry
// under the cursor.
int RunMenuLoop();

// Builds the menu screen, runs the loop and ends the program.
[[noreturn]] void RunMenu();

}  // namespace launcher
