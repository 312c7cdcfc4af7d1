// The four-colour screen services, drawn straight into the display memory.
#include "platform/screen4.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/core/font8x8.h"
#include "platform/speaker.h"
#include "platform/video.h"

namespace vpc::screen4 {

namespace {

// 40 cells of 8 pixels fill the 320 pixel columns and 25 cells fill the 200 rows, so the text grid
// covers the screen with nothing left over.
constexpr int kGridColumns = 40;
constexpr int kGridRows = 25;
constexpr int kCellPixels = 8;
constexpr char kBell = 7;
constexpr int kTextColour = 3;

// The text cursor, counted from 1. Locate keeps both within the grid, but Print can leave the row
// past 25.
int g_row = 1;
int g_column = 1;

bool OnScreen(int x, int y) {
  return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
}

// Rows lie in two interlaced fields, so each row's address has to be looked up; the next row down
// does not follow in memory. Nothing is clipped here: DrawCell checks its cell first.
uint8_t* RowStart(int y) {
  return VideoMemory() + RowOffset(y);
}

// Keeps the BIOS cursor with ours, so console text lands where the game
// would print next.
void SyncBiosCursor() {
  // A print that ends row 25 leaves g_row at 26; the BIOS cursor then stays where it was.
  // SetCursor takes positions counted from 0.
  if (g_row >= 1 && g_row <= kGridRows && g_column >= 1 && g_column <= kGridColumns) {
    SetCursor(0, g_row - 1, g_column - 1);
  }
}

void DrawCell(int row, int column, uint8_t code) {
  if (row < 1 || row > kGridRows || column < 1 || column > kGridColumns) return;
  const uint8_t* glyph = Glyph(code);
  // A cell is 8 pixels of 2 bits, so 2 bytes: column 5 starts at byte 8.
  const int x_byte = (column - 1) * 2;
  for (int r = 0; r < kCellPixels; ++r) {
    // One glyph bit becomes a 2-bit pixel of colour 3.
    uint16_t wide = 0;
    // The leftmost pixel ends in the top bits: a glyph row of 0x81 widens to 0xC003, stored as
    // 0xC0, then 0x03.
    for (int bit = 7; bit >= 0; --bit) {
      wide = static_cast<uint16_t>(wide << 2);
      if (glyph[r] & (1 << bit)) wide |= kTextColour;
    }
    uint8_t* row_bytes = RowStart((row - 1) * kCellPixels + r);
    row_bytes[x_byte] = static_cast<uint8_t>(wide >> 8);
    row_bytes[x_byte + 1] = static_cast<uint8_t>(wide & 0xFF);
  }
}

void PlotEllipsePoint(int cx, int cy, double dx, double dy, int colour) {
  const int x = static_cast<int>(std::lround(dx));
  const int y = static_cast<int>(std::lround(dy));
  SetPixel(cx + x, cy + y, colour);
  SetPixel(cx - x, cy + y, colour);
  SetPixel(cx + x, cy - y, colour);
  SetPixel(cx - x, cy - y, colour);
}

}  // namespace

void Init() {
  SetVideoMode(kModeGraphics);
  SetBackgroundColour(0);
  SelectPaletteId(0);
  ClearScreen();
}

void ClearScreen() {
  // Clears the whole display memory, including the bytes that belong to no screen row.
  std::memset(VideoMemory(), 0, kVideoMemorySize);
  Locate(1, 1);
}

void Locate(int row, int column) {
  g_row = std::clamp(row, 1, kGridRows);
  g_column = std::clamp(column, 1, kGridColumns);
  SyncBiosCursor();
}

int CursorRow() {
  return g_row;
}
int CursorColumn() {
  return g_column;
}

void Print(std::string_view text, bool end_line) {
  for (char c : text) {
    // Handled before the wrap test, so a bell neither takes a cell nor moves the cursor on.
    if (c == kBell) {
      Beep();
      continue;
    }
    // The wrap waits for the next character to draw; the row may pass 25, where DrawCell draws
    // nothing.
    if (g_column > kGridColumns) {
      ++g_row;
      g_column = 1;
    }
    // Below the last row nothing is drawn: there is no scrolling.
    DrawCell(g_row, g_column, static_cast<uint8_t>(c));
    ++g_column;
  }
  // A full row leaves the cursor at the start of the next one, once.
  if (end_line || g_column > kGridColumns) {
    ++g_row;
    g_column = 1;
  }
  SyncBiosCursor();
}

int GetPixel(int x, int y) {
  if (!OnScreen(x, y)) return 0;
  return PixelValue(VideoMemory(), x, y);
}

void SetPixel(int x, int y, int colour) {
  if (!OnScreen(x, y)) return;
  SetPixelValue(VideoMemory(), x, y, colour);
}

void Line(int x1, int y1, int x2, int y2, int colour) {
  // Bresenham's walk with dy kept negative, so one error term serves every direction. From (128,
  // 70) to (138, 83), dx is 10, dy is -13 and the error starts at -3; the line takes 13 steps and
  // 14 pixels.
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int step_x = x1 < x2 ? 1 : -1;
  const int step_y = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    SetPixel(x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    // Taken once, so that both tests below see the same error and a step can be diagonal.
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += step_x;
    }
    if (twice <= dx) {
      error += dx;
      y1 += step_y;
    }
  }
}

void Box(int x1, int y1, int x2, int y2, int colour) {
  Line(x1, y1, x2, y1, colour);
  Line(x1, y2, x2, y2, colour);
  Line(x1, y1, x1, y2, colour);
  Line(x2, y1, x2, y2, colour);
}

void FilledBox(int x1, int y1, int x2, int y2, int colour) {
  // Clipped before the loops, so a huge box costs no more than the screen. A box wholly outside
  // gives left > right or top > bottom and draws nothing.
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), kScreenWidth - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) SetPixel(x, y, colour);
  }
}

void Ellipse(int cx, int cy, double radius, int colour, double aspect) {
  if (radius < 0 || aspect <= 0) return;
  // Radius 55 with aspect 0.3 gives 55 by 16.5; radius 40 with aspect 2 gives 20 by 40. A radius
  // of 0 plots the centre alone.
  const double rx = aspect < 1 ? radius : radius / aspect;
  const double ry = aspect < 1 ? radius * aspect : radius;
  // Stepping along both axes leaves no gap where the curve is steep or flat.
  for (int dx = 0; dx <= static_cast<int>(std::floor(rx)); ++dx) {
    const double t = rx > 0 ? dx / rx : 0;
    PlotEllipsePoint(cx, cy, dx, ry * std::sqrt(std::max(0.0, 1 - t * t)), colour);
  }
  for (int dy = 0; dy <= static_cast<int>(std::floor(ry)); ++dy) {
    const double t = ry > 0 ? dy / ry : 0;
    PlotEllipsePoint(cx, cy, rx * std::sqrt(std::max(0.0, 1 - t * t)), dy, colour);
  }
}

void Paint(int x, int y, int paint, int border) {
  // A start on the border colour paints nothing at all.
  if (!OnScreen(x, y) || GetPixel(x, y) == border) return;
  // Four neighbours only, so a diagonal gap in a border holds the paint.
  std::vector<bool> seen(kScreenWidth * kScreenHeight, false);
  std::vector<int> pending{y * kScreenWidth + x};
  // Pixels are marked when pushed, so each is queued at most once and the fill ends. It also lets
  // the paint be the border colour: progress is never read back from the screen.
  seen[pending.back()] = true;
  while (!pending.empty()) {
    const int at = pending.back();
    pending.pop_back();
    const int px = at % kScreenWidth;
    const int py = at / kScreenWidth;
    SetPixel(px, py, paint);
    const int neighbours[4][2] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
    for (const auto& n : neighbours) {
      if (!OnScreen(n[0], n[1])) continue;
      const int index = n[1] * kScreenWidth + n[0];
      if (seen[index] || GetPixel(n[0], n[1]) == border) continue;
      seen[index] = true;
      pending.push_back(index);
    }
  }
}

int SpriteWords(int width_px, int height_px) {
  // Rows are padded to whole bytes: 51 pixels take 102 bits, so 13 bytes. With 51 rows that is 663
  // bytes, 332 words, and 334 with the header.
  const int bytes_per_row = (width_px * 2 + 7) / 8;
  return 2 + (bytes_per_row * height_px + 1) / 2;
}

// The caller's buffer must hold SpriteWords(width, height) words. Pixels outside the screen are
// captured as 0.
void Capture(int x1, int y1, int x2, int y2, uint16_t* image) {
  const int left = std::min(x1, x2);
  const int top = std::min(y1, y2);
  const int width = std::abs(x2 - x1) + 1;
  const int height = std::abs(y2 - y1) + 1;
  const int bytes_per_row = (width * 2 + 7) / 8;
  image[0] = static_cast<uint16_t>(width * 2);
  image[1] = static_cast<uint16_t>(height);
  const int total_bytes = bytes_per_row * height;
  // The pixels are ORed in below, so old contents of the buffer would show through; padding bits
  // also end up 0.
  std::fill(image + 2, image + 2 + (total_bytes + 1) / 2, uint16_t{0});
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      const int byte_index = r * bytes_per_row + c / 4;
      // The shift goes by the column within the sprite, not on the screen, so an image looks the
      // same wherever it was taken.
      const int value = GetPixel(left + c, top + r) << PixelShift(c);
      image[2 + byte_index / 2] |= static_cast<uint16_t>(value << (8 * (byte_index % 2)));
    }
  }
}

// Works pixel by pixel, so the target may be at any column and parts off the screen are skipped.
// XOR with the same image twice restores the picture; copy and invert overwrite it.
void Put(int x, int y, const uint16_t* image, PutAction action) {
  const int width = image[0] / 2;
  const int height = image[1];
  const int bytes_per_row = (width * 2 + 7) / 8;
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      const int byte_index = r * bytes_per_row + c / 4;
      const int byte = (image[2 + byte_index / 2] >> (8 * (byte_index % 2))) & 0xFF;
      const int value = (byte >> PixelShift(c)) & 3;
      const int sx = x + c;
      const int sy = y + r;
      if (!OnScreen(sx, sy)) continue;
      switch (action) {
        case PutAction::kXor:
          SetPixel(sx, sy, GetPixel(sx, sy) ^ value);
          break;
        case PutAction::kCopy:
          SetPixel(sx, sy, value);
          break;
        case PutAction::kInvert:
          SetPixel(sx, sy, 3 - value);
          break;
      }
    }
  }
}

}  // namespace vpc::screen4
