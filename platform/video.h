// The display: the four-colour mode's display memory, the 80 x 25 text
// mode, and the video BIOS services the programs use.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/video_memory.h"

namespace vpc {

constexpr int kTextColumns = 80;  // mode 3
constexpr int kTextRows = 25;

enum : int { kModeText = 3, kModeGraphics = 4 };

// Display memory of the four-colour mode, written by the programs byte by
// byte in the layout of video_memory.h. Everything written shows at the
// next refresh.
uint8_t* VideoMemory();

// The 80 x 25 text screen of mode 3: one character code per cell, row-major.
const uint8_t* TextMemory();

// BIOS set mode (function 00h): 4 clears the display memory to colour 0;
// 3 clears the text screen. Both put the cursor at the top left.
void SetVideoMode(int mode);
int VideoMode();

// BIOS set colour palette (function 0Bh): selector 1 chooses palette 0
// (green, red, yellow) or 1 (cyan, magenta, white), shown bright; selector 0
// sets the background colour (0-15, CGA colours) that value 0 shows.
void SelectPaletteId(int palette);
void SetBackgroundColour(int colour);

// BIOS read video state (function 0Fh): the active display page (always 0).
int ActivePage();

// BIOS set cursor (function 02h), 0-based rows and columns: 40 x 25 cells in
// mode 4, 80 x 25 in mode 3.
void SetCursor(int page, int row, int column);
int CursorRow();
int CursorColumn();

// Characters straight into the text grid's cells (0-based row and column;
// 80 x 25 in mode 3, 40 x 25 in mode 4), cut at the row's end: marks on the
// screen, such as a button's label, not console text. The cursor stays and
// nothing is copied to standard output.
void PutTextAt(int row, int column, std::string_view text);

// The colour (0xRRGGBB) that pixel value 0-3 shows now.
uint32_t PixelColour(int value);

}  // namespace vpc
