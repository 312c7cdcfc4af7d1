// The list boxes of a turn: a box on each side (a red band over a yellow
// body, four entries on rows 11, 13, 15 and 17 in dark letters), the guide
// figure between them as the pointer, and the pick of one entry with Up,
// Down and ENTER, or a click on its row (every pick starts on entry 2;
// other keys and clicks are dropped).
#pragma once

#include <string>
#include <string_view>

#include "gamekit/buttons.h"

namespace gamekit {

enum class Side { kLeft, kRight };

extern std::string LeftList[5];   // cells 1-4: the entries of the left box
extern std::string RightList[5];  // and of the right box
extern Side PointerSide;
extern int Cursor;  // the entry the pointer shows, 1-4
// Entries that have left the list: the pointer passes over them, and a pick
// starts on the first open entry from entry 2 on. All open unless a game
// whose picks leave the list says otherwise; one entry at least stays open.
extern bool EntryGone[5];

// Both boxes with their separator lines.
void DrawListBoxes();
// One box; without separators it is a plain card for a single word.
void DrawListBox(Side side, bool separators = true);
// The part of a box's body that entry 1-4 holds: from the line above it
// (or the band) to its own line below (or the box's bottom).
Area EntryArea(Side side, int entry);
// The entry whose part holds (x, y), or 0.
int EntryAt(Side side, int x, int y);
// Text row of entry 1-4.
int EntryRow(int entry);
// Prints `text` at the entry's row and column, dark on the box colour.
void ShowListEntry(int entry, int column, std::string_view text);
// "Arrows to move.   ENTER to select." on row 23.
void ShowHelpLine();
// Puts the entry's pointer picture by XOR; colour 3 shows entry 4's longer
// stick, colour 0 removes it.
void DrawPointer(Side side, int entry, int colour);
// Returns the picked entry with the pointer still shown; the caller removes
// it with DrawPointer and colour 0.
int SelectEntry(Side side);
void MoveUp();
void MoveDown();

}  // namespace gamekit
