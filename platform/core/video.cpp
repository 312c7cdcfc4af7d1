// The display: four-colour display memory, the 80 x 25 text screen, the
// video BIOS services, and turning either into a picture.
#include "platform/video.h"

#include <algorithm>
#include <cstring>

#include "platform/core/core.h"
#include "platform/core/font8x8.h"

namespace vpc {

namespace {

// The display is one set of file-level variables: a graphics memory, a text screen, and the mode,
// palette, background and cursor. The mode decides which of the two memories PutCell, ScrollUp and
// RenderPicture work on, and how many columns there are. Changes to the mode, colours, cursor or
// text cells move the generation counter. Changes to graphics memory do not, whether made here or
// by a caller through VideoMemory().
constexpr int kGraphicsColumns = 40;
constexpr int kCellPixels = 8;
constexpr uint32_t kTextForeground = 0xAAAAAA;  // light grey
constexpr uint32_t kTextBackground = 0x000000;

// Bits 2, 1 and 0 of the index add 0xAA of red, green and blue, and bit 3 adds 0x55 to all three.
// Colour 6 is the exception: its green is halved to make brown.
constexpr uint32_t kCgaColours[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
// Holds pixel values 1 to 3 only, at index value - 1; value 0 shows the background colour.
constexpr uint32_t kPalettes[2][3] = {
    {0x55FF55, 0xFF5555, 0xFFFF55},  // green, red, yellow
    {0x55FFFF, 0xFF55FF, 0xFFFFFF},  // cyan, magenta, white
};

uint8_t g_memory[kVideoMemorySize];
uint8_t g_text[kTextColumns * kTextRows];
int g_mode = kModeText;
int g_palette = 1;
int g_background = 0;
int g_cursor_row = 0;
int g_cursor_column = 0;
uint64_t g_generation = 1;

}  // namespace

uint8_t* VideoMemory() {
  return g_memory;
}
const uint8_t* TextMemory() {
  return g_text;
}

// Clears only the memory of the mode being set; the other keeps its contents. The generation moves
// even when the mode stays the same, since the screen was cleared. An unknown mode changes
// nothing.
void SetVideoMode(int mode) {
  if (mode == kModeGraphics) {
    std::memset(g_memory, 0, sizeof g_memory);
    g_palette = 1;  // what setting the mode leaves in force
    g_background = 0;
  } else if (mode == kModeText) {
    std::memset(g_text, ' ', sizeof g_text);
  } else {
    return;
  }
  g_mode = mode;
  g_cursor_row = 0;
  g_cursor_column = 0;
  ++g_generation;
}

int VideoMode() {
  return g_mode;
}

// The window shows a new frame when the generation moves: only a change
// moves it (a prompt sets the cursor at every look at the keyboard).
void SelectPaletteId(int palette) {
  // Compares the masked number, so that asking for 3 while palette 1 is in force counts as no
  // change.
  if (g_palette == (palette & 1)) return;
  g_palette = palette & 1;
  ++g_generation;
}

void SetBackgroundColour(int colour) {
  if (g_background == (colour & 15)) return;
  g_background = colour & 15;
  ++g_generation;
}

int ActivePage() {
  return 0;
}

void SetCursor(int /*page*/, int row, int column) {
  row = std::clamp(row, 0, kTextRows - 1);
  // The limit follows the current mode, 39 or 79, so a mode must be set before a cursor position
  // meant for it.
  column = std::clamp(column, 0, core::Columns() - 1);
  if (row == g_cursor_row && column == g_cursor_column) return;
  g_cursor_row = row;
  g_cursor_column = column;
  ++g_generation;
}

int CursorRow() {
  return g_cursor_row;
}
int CursorColumn() {
  return g_cursor_column;
}

uint32_t PixelColour(int value) {
  value &= 3;
  if (value == 0) return kCgaColours[g_background];
  return kPalettes[g_palette][value - 1];
}

// Clips rather than wraps: at column 38 in graphics mode "ABCD" draws A and B and drops the rest.
// The cursor does not move.
void PutTextAt(int row, int column, std::string_view text) {
  if (row < 0 || row >= kTextRows || column < 0) return;
  for (char c : text) {
    if (column >= core::Columns()) return;
    core::PutCell(row, column++, static_cast<uint8_t>(c));
  }
}

namespace core {

// Unlike SetVideoMode, this clears both memories. The generation goes on counting instead of
// starting again, so a reader holding an older value still sees a change.
void VideoReset() {
  std::memset(g_memory, 0, sizeof g_memory);
  std::memset(g_text, ' ', sizeof g_text);
  g_mode = kModeText;
  g_palette = 1;
  g_background = 0;
  g_cursor_row = 0;
  g_cursor_column = 0;
  ++g_generation;
}

uint64_t VideoGeneration() {
  return g_generation;
}

int Columns() {
  return g_mode == kModeGraphics ? kGraphicsColumns : kTextColumns;
}

// Neither row nor column is checked, so the caller must keep them on the screen of the current
// mode, as PutTextAt does.
void PutCell(int row, int column, uint8_t code) {
  if (g_mode == kModeText) {
    if (g_text[row * kTextColumns + column] == code) return;
    g_text[row * kTextColumns + column] = code;
    ++g_generation;
    return;
  }
  const uint8_t* glyph = Glyph(code);
  for (int dy = 0; dy < kCellPixels; ++dy) {
    for (int dx = 0; dx < kCellPixels; ++dx) {
      bool on = (glyph[dy] >> (7 - dx)) & 1;
      // Unlit glyph pixels are written as 0 too, so a character fully replaces what was in its
      // cell.
      SetPixelValue(g_memory, column * kCellPixels + dx, row * kCellPixels + dy, on ? 3 : 0);
    }
  }
}

void ScrollUp() {
  if (g_mode == kModeText) {
    // Source and target overlap by all but one row, hence memmove.
    std::memmove(g_text, g_text + kTextColumns, kTextColumns * (kTextRows - 1));
    std::memset(g_text + kTextColumns * (kTextRows - 1), ' ', kTextColumns);
    ++g_generation;
    return;
  }
  // Pixel rows are not contiguous in memory, so each is moved by itself. Going from the top down
  // reads row y + 8 before it is overwritten in its turn.
  for (int y = 0; y < kScreenHeight - kCellPixels; ++y) {
    std::memcpy(g_memory + RowOffset(y), g_memory + RowOffset(y + kCellPixels), kBytesPerRow);
  }
  for (int y = kScreenHeight - kCellPixels; y < kScreenHeight; ++y) {
    std::memset(g_memory + RowOffset(y), 0, kBytesPerRow);
  }
}

// The caller's buffer must hold 640 x 200 entries in text mode and 320 x 200 in graphics mode; the
// return value is the row stride used.
int RenderPicture(uint32_t* rgb) {
  if (g_mode == kModeText) {
    constexpr int width = kTextColumns * kCellPixels;
    for (int row = 0; row < kTextRows; ++row) {
      for (int column = 0; column < kTextColumns; ++column) {
        const uint8_t* glyph = Glyph(g_text[row * kTextColumns + column]);
        for (int dy = 0; dy < kCellPixels; ++dy) {
          uint32_t* out = rgb + (row * kCellPixels + dy) * width + column * kCellPixels;
          for (int dx = 0; dx < kCellPixels; ++dx) {
            out[dx] = ((glyph[dy] >> (7 - dx)) & 1) ? kTextForeground : kTextBackground;
          }
        }
      }
    }
    return width;
  }
  uint32_t colours[4];
  for (int v = 0; v < 4; ++v) colours[v] = PixelColour(v);
  // The four pixels of every byte value, so that a frame is one look-up a byte.
  uint32_t quads[256][4];
  for (int b = 0; b < 256; ++b) {
    for (int p = 0; p < 4; ++p) quads[b][p] = colours[(b >> PixelShift(p)) & 3];
  }
  for (int y = 0; y < kScreenHeight; ++y) {
    const uint8_t* row = g_memory + RowOffset(y);
    uint32_t* out = rgb + y * kScreenWidth;
    // Each memory byte becomes four 32-bit pixels, so 80 bytes fill the 320 of a row.
    for (int c = 0; c < kBytesPerRow; ++c) std::memcpy(out + 4 * c, quads[row[c]], sizeof quads[0]);
  }
  return kScreenWidth;
}

}  // namespace core

}  // namespace vpc
