// The games' screen: the four-colour mode with palette 0 and a 40 x 25 text
// grid over it (rows and columns from 1), and the text helpers every screen
// uses: print at a place, print centred, clear from a row down, and turn
// printed letters dark on colour 3.
#pragma once

#include <cstdint>
#include <string_view>

namespace gamekit {

constexpr int kTextImageWords = 651;
extern uint16_t TextImage[kTextImageWords];  // InvertText's scratch picture

// The four-colour mode, 40 columns, screen cleared, background 0, palette 0.
void SetUpScreen();
// Cursor to (row, column), then print; end_line moves to the next row.
void PrintAt(int row, int column, std::string_view text, bool end_line = true);
// Centred on the row (one column further right for the word the turn made,
// ResultWord), then the line ends.
void PrintCentred(int row, std::string_view text);
// Clears that row and every row below it.
void ClearBelowRow(int row);
// The printed text at (row, column) of `length` cells becomes colour-0
// letters on colour 3.
void InvertText(int row, int column, int length);

}  // namespace gamekit
