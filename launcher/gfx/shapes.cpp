/*
 * Keeps a table of rectangular pixel blocks cut from pictures and draws them on the screen or into
 * a buffer. A handle is an index into that table: grabbing a shape allocates its block and appends
 * a slot, and freeing one closes the gap, which renumbers the shapes after it. Drawing looks the
 * slot up with DrawableSlot, then sends byte after byte through Combine, where positions off the
 * picture are dropped. Widths count bytes of four pixels, while x positions count pixels.
 */
#include "launcher/gfx/shapes.h"

#include <cstdlib>

#include "launcher/gfx/raster.h"
#include "launcher/gfx/shapes_internal.h"
#include "platform/console.h"
#include "platform/machine.h"

namespace launcher::gfx {

namespace {

// Slots below g_shape_count own their malloc blocks. Slots above it may repeat a pointer that a
// lower slot owns, so they must not be freed.
ShapeSlot g_shape_table[kShapeSlots];
int g_shape_count = 0;

enum class Rule { kReplace, kXor, kAnd };
enum class RowOrder { kTopFirst, kUpsideDown };

// The null test does the clipping: ScreenByte and BufferByte return nullptr off the picture. With
// kXor, a second identical draw restores what was there.
void Combine(uint8_t* target, uint8_t value, Rule rule) {
  if (target == nullptr) return;
  switch (rule) {
    case Rule::kReplace:
      *target = value;
      break;
    case Rule::kXor:
      *target ^= value;
      break;
    case Rule::kAnd:
      *target &= value;
      break;
  }
}

// Has to run before AddShape, which indexes the table without a check of its own.
void EnsureShapeRoom() {
  if (g_shape_count >= kShapeSlots) {
    vpc::ConsolePrintf("ERROR: NO MORE ROOM IN SHP TBLS!\n");
    vpc::Exit(1);
  }
}

uint8_t* AllocShapeBlock(int bytes) {
  // malloc(0) may return null, which would be taken for a lack of memory, so an empty shape still
  // asks for one byte.
  auto* block = static_cast<uint8_t*>(std::malloc(bytes > 0 ? bytes : 1));
  if (block == nullptr) {
    vpc::ConsolePrintf("Error: INIT_SHAPE ( _fmalloc returned NULL )\n");
    vpc::Exit(0);
  }
  return block;
}

// Hands ownership of the block to the slot; the handle is the count before the increment.
ShapeHandle AddShape(uint8_t* data, int width, int height) {
  ShapeSlot& slot = g_shape_table[g_shape_count];
  slot.data = data;
  slot.height = static_cast<int16_t>(height);
  slot.width = static_cast<int16_t>(width);
  return g_shape_count++;
}

// Slots above the count keep their former contents; one that still points
// at a block just released is emptied, so a stale handle draws nothing
// instead of reading freed memory.
void ForgetReleasedBlock(const uint8_t* block) {
  // Example: freeing handle 0 of blocks A, B, C leaves B, C, C with a count of 2. Freeing handle 1
  // then releases C, and both slots 1 and 2 are emptied here.
  for (int i = g_shape_count; i < kShapeSlots; ++i) {
    if (g_shape_table[i].data == block) g_shape_table[i] = ShapeSlot{nullptr, 0, 0};
  }
}

// Draws shape rows onto the screen (buffer nullptr) or into a buffer.
void DrawShape(uint8_t* buffer, ShapeHandle h, int x, int y, Rule rule, RowOrder order) {
  const ShapeSlot* slot = DrawableSlot(h);
  if (slot == nullptr) return;
  int column = ByteColumn(x);
  const uint8_t* data = slot->data;
  for (int i = 0; i < slot->height; ++i) {
    // Upside down, the first data row goes to the lowest line: y = 10 and height 3 fill rows 12,
    // 11, 10.
    int row = order == RowOrder::kTopFirst ? y + i : y + slot->height - 1 - i;
    for (int j = 0; j < slot->width; ++j) {
      uint8_t* target = buffer ? BufferByte(buffer, row, column + j) : ScreenByte(row, column + j);
      // The data pointer moves on even when the target is clipped, which keeps the following bytes
      // in their columns.
      Combine(target, *data++, rule);
    }
  }
}

// Takes source_x in pixels but width in bytes. For a shape 4 bytes wide, source_x = 8 and source_y
// = 1 start at index 1 * 4 + 2 = 6.
void DrawShapePart(ShapeHandle h, int source_x, int source_y, int width, int height, int x, int y,
                   Rule rule) {
  const ShapeSlot* slot = DrawableSlot(h);
  if (slot == nullptr) return;
  int size = ShapeBytes(*slot);
  int row_start = source_y * slot->width + ByteColumn(source_x);
  int column = ByteColumn(x);
  for (int i = 0; i < height; ++i, row_start += slot->width) {
    for (int j = 0; j < width; ++j) {
      int index = row_start + j;
      // The limit is the whole block, not the shape's row: a part reaching past the right edge
      // continues with bytes of the next row.
      if (index < 0 || index >= size) continue;
      Combine(ScreenByte(y + i, column + j), slot->data[index], rule);
    }
  }
}

// The four pixels of a byte in reverse order.
uint8_t MirrorPixels(uint8_t b) {
  // Example: 0x1B holds pixels 0, 1, 2, 3 and becomes 0xE4, pixels 3, 2, 1, 0.
  return static_cast<uint8_t>(((b & 0x03) << 6) | ((b & 0x0C) << 2) | ((b & 0x30) >> 2) |
                              ((b & 0xC0) >> 6));
}

// Two pixels, each doubled, into one byte.
uint8_t DoublePixels(int left, int right) {
  // Both arguments must be 0 to 3, or their bits spill into neighbouring pixels. Left 1 and right
  // 2 give 0x5A.
  return static_cast<uint8_t>((left << 6) | (left << 4) | (right << 2) | right);
}

}  // namespace

// Resets the count alone: blocks are not released and slots keep their pointers until reused.
// FreeAllShapes is the call that releases memory.
void ForgetAllShapes() {
  g_shape_count = 0;
}

int ShapeCount() {
  return g_shape_count;
}

const ShapeSlot& ShapeSlotOf(ShapeHandle h) {
  static const ShapeSlot kNoSlot{nullptr, 0, 0};
  // Checked against the table size, not the count, so a handle at or above the count still reaches
  // whatever its slot holds.
  return h >= 0 && h < kShapeSlots ? g_shape_table[h] : kNoSlot;
}

const ShapeSlot* DrawableSlot(ShapeHandle h) {
  const ShapeSlot& slot = ShapeSlotOf(h);
  return slot.data ? &slot : nullptr;
}

int ShapeBytes(const ShapeSlot& slot) {
  // Testing both signs keeps two negative sizes from multiplying into a positive byte count.
  return slot.width > 0 && slot.height > 0 ? slot.width * slot.height : 0;
}

// Source bytes off the picture are stored as 0. A negative size counts as 0 and still yields a
// handle, whose shape draws nothing.
ShapeHandle INIT_SHAPE(const uint8_t* source, int x, int y, int width, int height) {
  EnsureShapeRoom();
  width = width > 0 ? width : 0;
  height = height > 0 ? height : 0;
  uint8_t* data = AllocShapeBlock(width * height + 2);
  int column = ByteColumn(x);
  uint8_t* out = data;
  for (int i = 0; i < height; ++i) {
    for (int j = 0; j < width; ++j) *out++ = ReadBuffer(source, y + i, column + j);
  }
  return AddShape(data, width, height);
}

ShapeHandle GrabMirroredShape(ShapeHandle source, int width, int height) {
  EnsureShapeRoom();
  width = width > 0 ? width : 0;
  height = height > 0 ? height : 0;
  uint8_t* data = AllocShapeBlock(width * height);
  const ShapeSlot& from = ShapeSlotOf(source);
  int from_size = from.data ? ShapeBytes(from) : 0;
  for (int i = 0; i < height; ++i) {
    for (int j = 0; j < width; ++j) {
      // Bytes are taken from the right end of the row and MirrorPixels turns the pixels inside
      // each. With width 3, row 1 reads indexes 5, 4, 3. The requested width serves as the
      // source's row length, so it must match the source shape's width for a true mirror image.
      int index = i * width + (width - 1 - j);
      data[i * width + j] = index < from_size ? MirrorPixels(from.data[index]) : 0;
    }
  }
  return AddShape(data, width, height);
}

// Handles above h drop by one: after handle 3 is freed, the former 5 is 4. Callers holding later
// handles must adjust them.
void FreeShape(ShapeHandle h) {
  if (h < 0 || h >= g_shape_count) return;
  uint8_t* released = g_shape_table[h].data;
  for (int i = h; i < g_shape_count - 1; ++i) g_shape_table[i] = g_shape_table[i + 1];
  --g_shape_count;
  // Needs the lowered count, because the search starts there and must include the slot just
  // vacated.
  ForgetReleasedBlock(released);
  std::free(released);
}

void FreeAllShapes() {
  for (int i = 0; i < g_shape_count; ++i) std::free(g_shape_table[i].data);
  g_shape_count = 0;
  // Every slot now names released memory or none: empty them all.
  for (ShapeSlot& slot : g_shape_table) slot = ShapeSlot{nullptr, 0, 0};
}

// Row8 keeps the low 8 bits, so y8 = -1 means row 255 and nothing shows; rows past 199 are
// clipped, not wrapped to the top.
void PutShape(ShapeHandle h, int x, int y8) {
  DrawShape(nullptr, h, x, Row8(y8), Rule::kReplace, RowOrder::kTopFirst);
}
void XorShape(ShapeHandle h, int x, int y8) {
  DrawShape(nullptr, h, x, Row8(y8), Rule::kXor, RowOrder::kTopFirst);
}
void AndShape(ShapeHandle h, int x, int y8) {
  DrawShape(nullptr, h, x, Row8(y8), Rule::kAnd, RowOrder::kTopFirst);
}
void PutShapeFlipped(ShapeHandle h, int x, int y8) {
  DrawShape(nullptr, h, x, Row8(y8), Rule::kReplace, RowOrder::kUpsideDown);
}
void XorShapeFlipped(ShapeHandle h, int x, int y8) {
  DrawShape(nullptr, h, x, Row8(y8), Rule::kXor, RowOrder::kUpsideDown);
}
void AndShapeFlipped(ShapeHandle h, int x, int y8) {
  DrawShape(nullptr, h, x, Row8(y8), Rule::kAnd, RowOrder::kUpsideDown);
}

void PutShapeToBuffer(PictureBuffer buffer, ShapeHandle h, int x, int y8) {
  DrawShape(buffer, h, x, Row8(y8), Rule::kReplace, RowOrder::kTopFirst);
}
void PutShapeFlippedToBuffer(PictureBuffer buffer, ShapeHandle h, int x, int y8) {
  DrawShape(buffer, h, x, Row8(y8), Rule::kReplace, RowOrder::kUpsideDown);
}
void XorShapeToBuffer(PictureBuffer buffer, ShapeHandle h, int x, int y8) {
  DrawShape(buffer, h, x, Row8(y8), Rule::kXor, RowOrder::kTopFirst);
}

void PutShapeDoubled(PictureBuffer buffer, ShapeHandle h, int x, int y8) {
  const ShapeSlot* slot = DrawableSlot(h);
  if (slot == nullptr) return;
  int y = Row8(y8);
  int column = ByteColumn(x);
  const uint8_t* data = slot->data;
  for (int i = 0; i < slot->height; ++i) {
    for (int j = 0; j < slot->width; ++j) {
      uint8_t b = *data++;
      // Each source byte becomes two bytes on two rows: 0x1B gives 0x05 and 0xAF, pixels 0, 0, 1,
      // 1 and 2, 2, 3, 3.
      uint8_t left = DoublePixels(b >> 6, (b >> 4) & 3);
      uint8_t right = DoublePixels((b >> 2) & 3, b & 3);
      for (int copy = 0; copy < 2; ++copy) {
        int row = y + 2 * i + copy;
        Combine(BufferByte(buffer, row, column + 2 * j), left, Rule::kReplace);
        Combine(BufferByte(buffer, row, column + 2 * j + 1), right, Rule::kReplace);
      }
    }
  }
}

// Here y16 is not cut to 8 bits, so a part can slide in over the top edge: with -1, its second row
// lands on row 0.
void PutShapePart(ShapeHandle h, int source_x, int source_y, int width, int height, int x,
                  int y16) {
  DrawShapePart(h, source_x, source_y, width, height, x, y16, Rule::kReplace);
}
void XorShapePart(ShapeHandle h, int source_x, int source_y, int width, int height, int x,
                  int y16) {
  DrawShapePart(h, source_x, source_y, width, height, x, y16, Rule::kXor);
}

}  // namespace launcher::gfx
