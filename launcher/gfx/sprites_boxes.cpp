/*
 * Draws masked sprites, plain shapes, highlight boxes and rectangle moves straight into display
 * memory, a byte of four pixels at a time. The masked draws share DrawMasked and the four-byte
 * draws share DrawGroups; both look the handle up with DrawableSlot and draw nothing when it holds
 * no block. Writes go through an address from ScreenByte and are dropped when it is null, so a
 * figure hanging over the edge is clipped byte by byte. The shifts and scrolls copy the screen
 * onto itself, which makes the direction of their loops matter.
 */
#include "launcher/gfx/sprites_boxes.h"

#include "launcher/gfx/raster.h"
#include "launcher/gfx/shapes_internal.h"

namespace launcher::gfx {

namespace {

constexpr int kGroupBytes = 4;

// Pixel position m = x mod 4 inside the first byte of a box.
constexpr uint8_t kClearBoxFirstMask[4] = {0x00, 0xC0, 0xF0, 0xFC};
// Pairs with the mask above: for m = 1 the first byte keeps its leftmost pixel (0xC0) and the
// closing byte loses its leftmost (0x3F), together four pixels. For m = 0 the closing byte is kept
// whole (0xFF).
constexpr uint8_t kClearBoxLastMask[4] = {0xFF, 0x3F, 0x0F, 0x03};

// Rounds down: a shape 31 bytes wide gives 7 groups, so 28 bytes a row are drawn.
int Groups(int width) {
  return width / kGroupBytes;
}
// The second + 4 keeps the result in 0-3 for a negative x: -1 gives -1, then 3.
int PixelInByte(int x) {
  return ((x % 4) + 4) % 4;
}

// screen = (under AND mask) XOR image for `bytes_per_row` bytes a row, the
// shape data read without gaps; `under` is the buffer or, when nullptr, the
// screen itself.
void DrawMasked(const uint8_t* under, ShapeHandle mask, ShapeHandle image, int x, int y,
                int bytes_per_row) {
  const ShapeSlot* image_slot = DrawableSlot(image);
  const ShapeSlot* mask_slot = DrawableSlot(mask);
  if (image_slot == nullptr || mask_slot == nullptr) return;
  // v indexes both blocks, and the mask may be the smaller one; past its end the screen byte is
  // left as it was.
  int mask_size = ShapeBytes(*mask_slot);
  int column = ByteColumn(x);
  int v = 0;
  for (int i = 0; i < image_slot->height; ++i) {
    for (int j = 0; j < bytes_per_row; ++j, ++v) {
      uint8_t* target = ScreenByte(y + i, column + j);
      // A skipped byte still advances v, so clipping at an edge does not shift the rest of the
      // picture.
      if (target == nullptr || v >= mask_size) continue;
      uint8_t below = under ? ReadBuffer(under, y + i, column + j) : *target;
      *target = (below & mask_slot->data[v]) ^ image_slot->data[v];
    }
  }
}

enum class Rule { kReplace, kXor };

void DrawGroups(ShapeHandle h, int x, int y, Rule rule, bool upside_down) {
  const ShapeSlot* slot = DrawableSlot(h);
  if (slot == nullptr) return;
  int bytes_per_row = kGroupBytes * Groups(slot->width);
  int column = ByteColumn(x);
  const uint8_t* data = slot->data;
  for (int i = 0; i < slot->height; ++i) {
    // Upside down, the first data row goes to the bottom: with y = 10 and height 3 the rows are
    // 12, 11, 10.
    int row = upside_down ? y + slot->height - 1 - i : y + i;
    for (int j = 0; j < bytes_per_row; ++j) {
      // Taken before the clipping test, so an off-screen byte uses up its data too.
      uint8_t b = *data++;
      uint8_t* target = ScreenByte(row, column + j);
      if (target == nullptr) continue;
      *target = rule == Rule::kXor ? *target ^ b : b;
    }
  }
}

void SetScreenByte(int row, int column, uint8_t value) {
  if (uint8_t* target = ScreenByte(row, column)) *target = value;
}

// Off the screen reads as 0, so whatever a shift or scroll brings in from outside is blank.
uint8_t ScreenValue(int row, int column) {
  uint8_t* source = ScreenByte(row, column);
  return source ? *source : 0;
}

void CopyRowSpan(int from_row, int to_row, int column, int bytes) {
  for (int j = 0; j < bytes; ++j)
    SetScreenByte(to_row, column + j, ScreenValue(from_row, column + j));
}

void ClearRowSpan(int row, int column, int bytes) {
  for (int j = 0; j < bytes; ++j) SetScreenByte(row, column + j, 0);
}

}  // namespace

void PutMaskedShape(ShapeHandle mask, ShapeHandle image, int x, int y8) {
  const ShapeSlot* slot = DrawableSlot(image);
  if (slot) DrawMasked(nullptr, mask, image, x, Row8(y8), slot->width);
}

void PutMaskedShape4(ShapeHandle mask, ShapeHandle image, int x, int y8) {
  const ShapeSlot* slot = DrawableSlot(image);
  if (slot) DrawMasked(nullptr, mask, image, x, Row8(y8), kGroupBytes * Groups(slot->width));
}

void PutMaskedShapeOverPicture4(const uint8_t* buffer, ShapeHandle mask, ShapeHandle image, int x,
                                int y8) {
  const ShapeSlot* slot = DrawableSlot(image);
  if (slot) DrawMasked(buffer, mask, image, x, Row8(y8), kGroupBytes * Groups(slot->width));
}

void PutShape4(ShapeHandle h, int x, int y16) {
  DrawGroups(h, x, y16, Rule::kReplace, false);
}
void XorShape4(ShapeHandle h, int x, int y16) {
  DrawGroups(h, x, y16, Rule::kXor, false);
}
void XorShapeFlipped4(ShapeHandle h, int x, int y16) {
  DrawGroups(h, x, y16, Rule::kXor, true);
}

// The pattern is split over two bytes when x is not on a byte boundary. Pattern 0xFF at x = 18 has
// m = 2: the first byte gets 0x0F, the closing byte 0xF0. At m = 0 the closing value is 0 and that
// byte stays unchanged. A second identical call restores the screen.
void XorBox(uint8_t pattern, int width, int height, int x, int y) {
  int m = PixelInByte(x);
  int c = ByteColumn(x);
  auto first = static_cast<uint8_t>(pattern >> (2 * m));
  auto last = static_cast<uint8_t>((pattern << (8 - 2 * m)) & 0xFF);
  for (int r = y; r < y + height; ++r) {
    if (uint8_t* b = ScreenByte(r, c)) *b ^= first;
    for (int j = c + 1; j <= c + width - 1; ++j) {
      if (uint8_t* b = ScreenByte(r, j)) *b ^= pattern;
    }
    if (uint8_t* b = ScreenByte(r, c + width)) *b ^= last;
  }
}

void ClearBox(int width, int height, int x, int y) {
  int m = PixelInByte(x);
  int c = ByteColumn(x);
  for (int r = y; r < y + height; ++r) {
    if (uint8_t* b = ScreenByte(r, c)) *b &= kClearBoxFirstMask[m];
    for (int j = c + 1; j <= c + width - 1; ++j) SetScreenByte(r, j, 0);
    if (uint8_t* b = ScreenByte(r, c + width)) *b &= kClearBoxLastMask[m];
  }
}

void ClearRect(int x, int y, int width, int height) {
  int bytes = kGroupBytes * Groups(width);
  for (int r = y; r < y + height; ++r) ClearRowSpan(r, ByteColumn(x), bytes);
}

// Moves the contents one byte, four pixels, to the left; the first column lands just outside the
// rectangle, at c - 1.
void ShiftRectLeft(int x, int y, int width, int height) {
  int bytes = kGroupBytes * Groups(width);
  int c = ByteColumn(x);
  // Without this, the clearing below would blank column c - 1 for an empty rectangle.
  if (bytes == 0) return;
  for (int r = y; r < y + height; ++r) {
    // Left to right, so a byte is read before its neighbour's copy overwrites it.
    for (int j = 0; j < bytes; ++j) SetScreenByte(r, c - 1 + j, ScreenValue(r, c + j));
    SetScreenByte(r, c + bytes - 1, 0);
  }
}

void ShiftRectRight(int x, int y, int width, int height) {
  int bytes = kGroupBytes * Groups(width);
  int c = ByteColumn(x);
  if (bytes == 0) return;
  for (int r = y; r < y + height; ++r) {
    // Right to left for the same reason: going the other way would smear the first byte across the
    // row.
    for (int j = bytes - 1; j >= 0; --j) SetScreenByte(r, c + 1 + j, ScreenValue(r, c + j));
    SetScreenByte(r, c, 0);
  }
}

// Runs from the top down so that source rows are read before they are overwritten. With y = 50,
// height 10 and 2 rows, rows 50-59 go to 48-57, above the rectangle's own top, then 59 and 58 are
// cleared.
void ScrollRectUp(int x, int y, int width, int height, int rows) {
  int bytes = kGroupBytes * Groups(width);
  int c = ByteColumn(x);
  for (int i = 0; i < height; ++i) CopyRowSpan(y + i, y - rows + i, c, bytes);
  for (int i = 0; i < rows; ++i) ClearRowSpan(y + height - 1 - i, c, bytes);
}

// The mirror case, from the bottom up: rows 50-59 go to 52-61, then 50 and 51 are cleared.
void ScrollRectDown(int x, int y, int width, int height, int rows) {
  int bytes = kGroupBytes * Groups(width);
  int c = ByteColumn(x);
  for (int i = height - 1; i >= 0; --i) CopyRowSpan(y + i, y + rows + i, c, bytes);
  for (int i = 0; i < rows; ++i) ClearRowSpan(y + i, c, bytes);
}

}  // namespace launcher::gfx
