/*
 * Checks the shape table and the draws that read from it. Shapes are grabbed into numbered slots,
 * drawn to the screen or to a picture buffer by handle, and released, which renumbers the shapes
 * above. The tests build small shapes with known bytes, draw them and compare single bytes of the
 * target. Many place a shape across an edge, then check that neighbouring bytes and the gaps
 * between the banks stay untouched. Coordinates are in pixels, four to a byte, so x = 8 means byte
 * column 2.
 */
#include "tests/gfx/gfx_fixture.h"

namespace gfx_test {
namespace {

using ShapeTableTest = GfxTest;
using Bytes = std::vector<uint8_t>;

TEST_F(ShapeTableTest, GrabsTakeHandlesInOrder) {
  EXPECT_EQ(MakeShape(1, 1, {1}), 0);
  EXPECT_EQ(MakeShape(1, 1, {2}), 1);
  EXPECT_EQ(MakeShape(1, 1, {3}), 2);
  EXPECT_EQ(ShapeCount(), 3);
}

// Releasing slot 0 closes the hole: 0xB moves to handle 0 and 0xC to handle 1, so the next grab
// gets 2. Code that keeps handles must release the newest first or account for this shift.
TEST_F(ShapeTableTest, ReleasingMovesHigherHandlesDown) {
  MakeShape(1, 1, {0xA});
  MakeShape(1, 1, {0xB});
  MakeShape(1, 1, {0xC});
  FreeShape(0);
  EXPECT_EQ(ShapeCount(), 2);
  EXPECT_EQ(ShapeSlotOf(0).data[0], 0xB);
  EXPECT_EQ(ShapeSlotOf(1).data[0], 0xC);
  EXPECT_EQ(MakeShape(1, 1, {0xD}), 2);
}

TEST_F(ShapeTableTest, ReleasingNewestFirstEmptiesTheTable) {
  for (int i = 0; i < 3; ++i) MakeShape(1, 1, {0});
  FreeShape(2);
  FreeShape(1);
  FreeShape(0);
  EXPECT_EQ(ShapeCount(), 0);
}

TEST_F(ShapeTableTest, StaleHandleStillNamesAShapeThatMovedDown) {
  ShapeHandle low = MakeShape(1, 1, {0x11});
  ShapeHandle high = MakeShape(1, 1, {0x22});
  FreeShape(low);
  PutShape(high, 0, 0);  // slot 1 still holds its former entry
  EXPECT_EQ(Screen(0, 0), 0x22);
}

// Here the released shape was the highest, so no other shape has moved down and the old handle has
// nothing left to name.
TEST_F(ShapeTableTest, StaleHandleOfAReleasedShapeDrawsNothing) {
  MakeShape(1, 1, {0x11});
  ShapeHandle last = MakeShape(1, 1, {0x22});
  FreeShape(last);
  PutShape(last, 0, 0);
  EXPECT_EQ(Screen(0, 0), 0);
}

TEST_F(ShapeTableTest, FullTableEndsTheProgramWithStatus1) {
  for (int i = 0; i < kShapeSlots; ++i) MakeShape(1, 1, {0});
  // EXPECT_EXIT runs the statement in a child process, so the hook is set up inside it. The
  // pattern wants the message first and the hook's text after it, with any lines between.
  EXPECT_EXIT((StartWithExitHook(), MakeShape(1, 1, {0})), testing::ExitedWithCode(1),
              "ERROR: NO MORE ROOM IN SHP TBLS!\n(.|\n)*exit hook ran");
}

TEST_F(ShapeTableTest, GrabUsesTheByteColumnOfX) {
  HeapPicture picture;
  picture.At(3, 1) = 0x42;
  picture.At(3, 2) = 0x43;
  // All four x values fall in byte column 1, since x / 4 drops the pixel within the byte.
  for (int x : {4, 5, 6, 7}) {
    ShapeHandle h = INIT_SHAPE(picture.data(), x, 3, 2, 1);
    EXPECT_EQ(Bytes(ShapeSlotOf(h).data, ShapeSlotOf(h).data + 2), (Bytes{0x42, 0x43})) << x;
  }
}

TEST_F(ShapeTableTest, GrabOffThePictureReadsZeros) {
  HeapPicture picture;
  std::fill(picture.bytes.begin(), picture.bytes.end(), 0x77);
  // The grab covers columns 78 to 81 and rows 198 to 201; only columns 78 and 79 of rows 198 and
  // 199 lie in the picture, so four of the 16 bytes are 0x77.
  ShapeHandle h = INIT_SHAPE(picture.data(), 78 * 4, 198, 4, 4);
  const ShapeSlot& slot = ShapeSlotOf(h);
  EXPECT_EQ(Bytes(slot.data, slot.data + 16),
            (Bytes{0x77, 0x77, 0, 0, 0x77, 0x77, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// Mirroring reverses the byte order of a row and the four 2-bit pixels in each byte: 0xE4 holds
// pixels 3, 2, 1, 0 and becomes 0, 1, 2, 3, which is 0x1B. Both rows of the last case are their
// own mirror images, so it shows that rows neither mix nor change places.
TEST_F(ShapeTableTest, MirroredGrabReversesBytesAndPixels) {
  struct Case {
    Bytes bytes;
    Bytes mirrored;
  } cases[] = {{{0xE4}, {0x1B}},
               {{0xE4, 0x00}, {0x00, 0x1B}},
               {{0xC0, 0x03, 0x90, 0x06}, {0xC0, 0x03, 0x90, 0x06}}};
  for (const Case& c : cases) {
    int width = c.bytes.size() == 4 ? 2 : static_cast<int>(c.bytes.size());
    int height = c.bytes.size() == 4 ? 2 : 1;
    ShapeHandle h = GrabMirroredShape(MakeShape(width, height, c.bytes), width, height);
    const ShapeSlot& slot = ShapeSlotOf(h);
    EXPECT_EQ(Bytes(slot.data, slot.data + c.bytes.size()), c.mirrored);
  }
}

// Draws and the target rows their shape rows land on: a 3-row shape whose
// row i holds the byte 0x10 + i, drawn at row 10, column 2.
struct RowOrderCase {
  const char* name;
  void (*draw)(ShapeHandle, int, int);
  int first_shape_row_at;  // screen row of shape row 0
  int step;                // +1 top row first, -1 upside down
};

// A flipped draw puts shape row 0 at the bottom, row 10 + 3 - 1 = 12, and works upwards. The shape
// is four bytes wide so that the draws ending in 4 can cover it completely.
TEST_F(ShapeTableTest, DrawsPlaceRowsTopFirstOrUpsideDown) {
  const RowOrderCase cases[] = {
      {"PutShape", PutShape, 10, 1},
      {"PutShapeFlipped", PutShapeFlipped, 12, -1},
      {"XorShape", XorShape, 10, 1},
      {"XorShapeFlipped", XorShapeFlipped, 12, -1},
      {"PutShape4", PutShape4, 10, 1},
      {"XorShape4", XorShape4, 10, 1},
      {"XorShapeFlipped4", XorShapeFlipped4, 12, -1},
  };
  for (const RowOrderCase& c : cases) {
    // The XOR draws give the shape's own bytes only on a clear screen, so each case starts from
    // zeros.
    std::memset(ScreenMemory(), 0, kVideoMemorySize);
    Bytes bytes(12);
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 4; ++j) bytes[i * 4 + j] = static_cast<uint8_t>(0x10 + i);
    }
    ShapeHandle h = MakeShape(4, 3, bytes);
    c.draw(h, 8, 10);
    for (int i = 0; i < 3; ++i) {
      int row = c.first_shape_row_at + c.step * i;
      for (int j = 0; j < 4; ++j) EXPECT_EQ(Screen(row, 2 + j), 0x10 + i) << c.name << " row " << i;
    }
    // The shape covers rows 10 to 12 and columns 2 to 5; these four bytes lie just above, below,
    // left and right of it.
    EXPECT_EQ(Screen(9, 2), 0) << c.name;
    EXPECT_EQ(Screen(13, 2), 0) << c.name;
    EXPECT_EQ(Screen(10, 1), 0) << c.name;
    EXPECT_EQ(Screen(10, 6), 0) << c.name;
    FreeShape(h);
  }
}

TEST_F(ShapeTableTest, XorTwiceRestoresAndAndWithOnesKeeps) {
  std::vector<uint8_t> before(kVideoMemorySize);
  for (int i = 0; i < kVideoMemorySize; ++i) ScreenMemory()[i] = static_cast<uint8_t>(i * 13);
  before.assign(ScreenMemory(), ScreenMemory() + kVideoMemorySize);
  ShapeHandle pattern = MakeShape(3, 2, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC});
  XorShape(pattern, 20, 30);
  // Without this check, an XorShape that drew nothing would pass the restore test below.
  EXPECT_NE(ScreenCopy(), before);
  XorShape(pattern, 20, 30);
  EXPECT_EQ(ScreenCopy(), before);
  ShapeHandle ones = MakeShape(3, 2, Bytes(6, 0xFF));
  AndShape(ones, 20, 30);
  AndShapeFlipped(ones, 20, 30);
  EXPECT_EQ(ScreenCopy(), before);
  ShapeHandle mixed = MakeShape(1, 1, {0x0F});
  AndShape(mixed, 0, 1);
  EXPECT_EQ(Screen(1, 0), before[RowOffset(1)] & 0x0F);
}

// The row of PutShape is cut to eight bits, so 266 becomes 10, while PutShape4 keeps 276 and draws
// nothing.
TEST_F(ShapeTableTest, RowArgumentOfEightBitDrawsWraps) {
  ShapeHandle h = MakeShape(1, 1, {0x5A});
  PutShape(h, 0, 256 + 10);
  EXPECT_EQ(Screen(10, 0), 0x5A);
  PutShape4(MakeShape(4, 1, Bytes(4, 0x66)), 0, 256 + 20);  // 16-bit row: off the screen
  EXPECT_EQ(Screen(20, 0), 0);
}

TEST_F(ShapeTableTest, RowsFrom200OnAreNotDrawn) {
  // From row 88, 113 rows reach row 200, one past the last. Its offset would be 100 * 80 = 8000,
  // the first gap byte, which is why the gaps are checked.
  ShapeHandle tall = MakeShape(2, 113, Bytes(2 * 113, 0xFF));
  PutShape(tall, 0, 88);
  for (int r = 88; r < 200; ++r) EXPECT_EQ(Screen(r, 0), 0xFF) << r;
  for (int i = 8000; i < 8192; ++i) ASSERT_EQ(ScreenMemory()[i], 0) << i;
  for (int i = 16192; i < kVideoMemorySize; ++i) ASSERT_EQ(ScreenMemory()[i], 0) << i;
  EXPECT_EQ(Screen(87, 0), 0);
}

TEST_F(ShapeTableTest, ColumnsOffTheScreenAreClipped) {
  ShapeHandle h = MakeShape(4, 2, Bytes(8, 0xFF));
  PutShape(h, 78 * 4, 0);  // columns 78 to 81
  EXPECT_EQ(Screen(0, 78), 0xFF);
  EXPECT_EQ(Screen(0, 79), 0xFF);
  EXPECT_EQ(Screen(2, 0), 0);  // not wrapped into the next rows
  EXPECT_EQ(Screen(1, 0), 0);
  PutShape(h, -8, 10);  // columns -2 to 1
  EXPECT_EQ(Screen(10, 0), 0xFF);
  EXPECT_EQ(Screen(10, 1), 0xFF);
  EXPECT_EQ(Screen(10, 2), 0);
  EXPECT_EQ(Screen(9, 78), 0);
  EXPECT_EQ(Screen(9, 79), 0);
  int count = 0;
  for (int i = 0; i < kVideoMemorySize; ++i) count += ScreenMemory()[i] == 0xFF;
  // Each draw leaves two of its four columns on two rows, so 4 + 4 bytes are set and none strayed
  // elsewhere.
  EXPECT_EQ(count, 8);
}

TEST_F(ShapeTableTest, BufferDrawsStayInsideTheBuffer) {
  HeapPicture picture;
  ShapeHandle h = MakeShape(4, 4, Bytes(16, 0xFF));
  PutShapeToBuffer(picture.data(), h, 79 * 4, 198);
  XorShapeToBuffer(picture.data(), h, -8, 198);
  PutShapeFlippedToBuffer(picture.data(), h, 79 * 4, 0);
  // Doubling turns the 4 by 4 shape into 8 columns and 8 rows, so this one runs past both the
  // right edge and row 199.
  PutShapeDoubled(picture.data(), h, 78 * 4, 196);
  EXPECT_EQ(picture.At(198, 79), 0xFF);
  EXPECT_EQ(picture.At(199, 0), 0xFF);
  EXPECT_EQ(picture.At(3, 79), 0xFF);
  for (int i = 8000; i < 8192; ++i) ASSERT_EQ(picture.bytes[i], 0) << i;
  for (int i = 16192; i < kPictureBufferSize; ++i) ASSERT_EQ(picture.bytes[i], 0) << i;
}

TEST_F(ShapeTableTest, PutShapeFlippedToBufferTurnsRowsOver) {
  HeapPicture picture;
  ShapeHandle h = MakeShape(1, 3, {1, 2, 3});
  PutShapeFlippedToBuffer(picture.data(), h, 0, 10);
  PutShapeToBuffer(picture.data(), h, 4, 10);
  EXPECT_EQ((Bytes{picture.At(10, 0), picture.At(11, 0), picture.At(12, 0)}), (Bytes{3, 2, 1}));
  EXPECT_EQ((Bytes{picture.At(10, 1), picture.At(11, 1), picture.At(12, 1)}), (Bytes{1, 2, 3}));
}

// Each pixel is repeated sideways: 3, 2, 1, 0 becomes 3, 3, 2, 2 in the first byte, 0xFA, and 1,
// 1, 0, 0 in the second, 0x50. Each row is then drawn twice.
TEST_F(ShapeTableTest, DoubledDrawDoublesPixelsAndRows) {
  ShapeHandle h = MakeShape(1, 1, {0xE4});
  PutShapeDoubled(ScreenMemory(), h, 8, 5);
  for (int row : {5, 6}) {
    EXPECT_EQ(Screen(row, 2), 0xFA) << row;
    EXPECT_EQ(Screen(row, 3), 0x50) << row;
  }
  EXPECT_EQ(Screen(7, 2), 0);
}

TEST_F(ShapeTableTest, PartDrawReadsRowsAShapeWidthApart) {
  Bytes bytes(80 * 20);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i % 251);
  ShapeHandle h = MakeShape(80, 20, bytes);
  // The part starts at source x 16, row 8, which is byte 8 * 80 + 4 = 644, and is 2 bytes wide and
  // 8 rows high. Each further row lies 80 bytes on, the width of the shape and not of the part.
  PutShapePart(h, 16, 8, 2, 8, 40, 100);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(Screen(100 + i, 10), bytes[644 + 80 * i]) << i;
    EXPECT_EQ(Screen(100 + i, 11), bytes[645 + 80 * i]) << i;
  }
  XorShapePart(h, 16, 8, 2, 8, 40, 100);
  EXPECT_EQ(ScreenCopy(), Bytes(kVideoMemorySize, 0));
}

TEST_F(ShapeTableTest, PartDrawNeverReadsOutsideTheShape) {
  ShapeHandle h = MakeShape(2, 2, {1, 2, 3, 4});
  PutShapePart(h, -400, -3, 4, 8, 0, 0);
  // Only source column 1 of row 1 lies inside the shape, the byte at 1 * 2 + 1 = 3, so one 4 is
  // drawn and the rest stays clear.
  PutShapePart(h, 4, 1, 4, 8, 0, 20);
  EXPECT_EQ(Screen(20, 0), 4);
  EXPECT_EQ(Screen(20, 1), 0);
}

}  // namespace
}  // namespace gfx_test
