/*
 * Checks masked sprite draws and the box and rectangle operations on the screen. A masked draw
 * combines two shapes with what lies beneath: the mask keeps or clears bits, then the image is
 * XORed in. Boxes start at any pixel, while rectangles are tested at byte columns and can be
 * cleared, shifted by a byte or scrolled by rows. Each test fills the area it needs, runs the
 * operation and compares the bytes inside and around it.
 */
#include "tests/gfx/gfx_fixture.h"

namespace gfx_test {
namespace {

using SpriteTest = GfxTest;
using BoxTest = GfxTest;
using Bytes = std::vector<uint8_t>;

// The result is (screen & mask) ^ image: 0xAA & 0xF0 is 0xA0, and 0xA0 ^ 0x05 is 0xA5. A mask of
// 0xFF with image 0 keeps the screen, and a mask of 0 replaces it by the image.
TEST_F(SpriteTest, MaskedDrawAndsTheMaskThenXorsTheImage) {
  struct Case {
    uint8_t screen, mask, image, result;
  } cases[] = {{0x5A, 0xFF, 0x00, 0x5A}, {0x5A, 0x00, 0x9C, 0x9C}, {0xAA, 0xF0, 0x05, 0xA5}};
  for (const Case& c : cases) {
    for (auto draw : {PutMaskedShape, PutMaskedShape4}) {
      for (int j = 0; j < 4; ++j) Screen(7, 3 + j) = c.screen;
      ShapeHandle mask = MakeShape(4, 1, Bytes(4, c.mask));
      ShapeHandle image = MakeShape(4, 1, Bytes(4, c.image));
      draw(mask, image, 12, 7);
      for (int j = 0; j < 4; ++j) EXPECT_EQ(Screen(7, 3 + j), c.result) << int{c.screen};
      // The image was made last and goes first; releasing the mask before it would move the image
      // to a lower handle.
      FreeShape(image);
      FreeShape(mask);
    }
  }
}

// Of a width of 6 bytes, the draws ending in 4 cover one group, columns 0 to 3, and leave the last
// two bytes undrawn. PutMaskedShape covers all six.
TEST_F(SpriteTest, FourByteDrawsCoverWholeGroupsOnly) {
  ShapeHandle h = MakeShape(6, 2, Bytes(12, 0x77));
  PutShape4(h, 0, 0);
  EXPECT_EQ((Bytes{Screen(0, 3), Screen(0, 4)}), (Bytes{0x77, 0}));
  EXPECT_EQ((Bytes{Screen(1, 3), Screen(1, 4)}), (Bytes{0x77, 0}));
  ShapeHandle mask = MakeShape(6, 2, Bytes(12, 0x00));
  PutMaskedShape4(mask, h, 0, 10);
  EXPECT_EQ((Bytes{Screen(10, 3), Screen(10, 4)}), (Bytes{0x77, 0}));
  PutMaskedShape(mask, h, 0, 20);
  EXPECT_EQ((Bytes{Screen(20, 5), Screen(20, 6)}), (Bytes{0x77, 0}));
}

TEST_F(SpriteTest, MaskedDrawOverPictureRestoresTheBackgroundAround) {
  HeapPicture background;
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kBytesPerRow; ++c) background.At(r, c) = static_cast<uint8_t>(r ^ c);
  }
  for (int j = 0; j < 4; ++j) Screen(50, 20 + j) = 0xEE;  // an old sprite
  ShapeHandle mask = MakeShape(4, 1, {0xFF, 0x00, 0xF0, 0xFF});
  ShapeHandle image = MakeShape(4, 1, {0x00, 0x9C, 0x05, 0x00});
  // The masked bytes are taken from the background picture and not from the screen, so the old
  // 0xEE bytes vanish even where the mask is 0xFF. At column 22 the background is 50 ^ 22 = 0x24,
  // which gives 0x20 ^ 0x05 = 0x25.
  PutMaskedShapeOverPicture4(background.data(), mask, image, 80, 50);
  uint8_t b = background.At(50, 22);
  EXPECT_EQ(
      (Bytes{Screen(50, 20), Screen(50, 21), Screen(50, 22), Screen(50, 23)}),
      (Bytes{background.At(50, 20), 0x9C, uint8_t((b & 0xF0) ^ 0x05), background.At(50, 23)}));
}

TEST_F(SpriteTest, MaskedDrawOfA113RowSpriteAtRow88StopsAtRow199) {
  ShapeHandle mask = MakeShape(22, 113, Bytes(22 * 113, 0x00));
  ShapeHandle image = MakeShape(22, 113, Bytes(22 * 113, 0x9C));
  PutMaskedShape(mask, image, 180, 88);
  EXPECT_EQ(Screen(199, 45), 0x9C);
  for (int i = 8000; i < 8192; ++i) ASSERT_EQ(ScreenMemory()[i], 0) << i;
  for (int i = 16192; i < kVideoMemorySize; ++i) ASSERT_EQ(ScreenMemory()[i], 0) << i;
}

struct XorBoxCase {
  int width, x;
  Bytes row0_bytes_0_to_4;  // after XorBox(0xFF, width, 1, x, 0) on a clear row
};

// Width counts bytes of four pixels, while x is a pixel. Width 2 at x 5 covers pixels 5 to 12:
// three in byte 1 (0x3F), four in byte 2 (0xFF) and one in byte 3 (0xC0).
TEST_F(BoxTest, XorBoxChangesExactlyThePixelsOfTheBox) {
  const XorBoxCase cases[] = {
      {2, 5, {0x00, 0x3F, 0xFF, 0xC0, 0x00}}, {2, 4, {0x00, 0xFF, 0xFF, 0x00, 0x00}},
      {1, 6, {0x00, 0x0F, 0xF0, 0x00, 0x00}}, {1, 7, {0x00, 0x03, 0xFC, 0x00, 0x00}},
      {3, 0, {0xFF, 0xFF, 0xFF, 0x00, 0x00}},
  };
  for (const XorBoxCase& c : cases) {
    std::memset(ScreenMemory(), 0, kVideoMemorySize);
    XorBox(0xFF, c.width, 1, c.x, 0);
    EXPECT_EQ((Bytes{Screen(0, 0), Screen(0, 1), Screen(0, 2), Screen(0, 3), Screen(0, 4)}),
              c.row0_bytes_0_to_4)
        << "width " << c.width << " x " << c.x;
    EXPECT_EQ(Screen(1, 1), 0);
  }
}

TEST_F(BoxTest, XorBoxTwiceRestoresTheScreen) {
  for (int i = 0; i < kVideoMemorySize; ++i) ScreenMemory()[i] = static_cast<uint8_t>(i * 5);
  Bytes before = ScreenCopy();
  XorBox(0xAA, 9, 17, 121, 33);
  EXPECT_NE(ScreenCopy(), before);
  XorBox(0xAA, 9, 17, 121, 33);
  EXPECT_EQ(ScreenCopy(), before);
}

// The box covers pixels 2 to 5 of rows 3 and 4, so the pattern fills the low half of byte 0 and
// the high half of byte 1.
TEST_F(BoxTest, XorBoxPatternColoursTheBox) {
  XorBox(0x55, 1, 2, 2, 3);
  EXPECT_EQ(Screen(3, 0), 0x05);
  EXPECT_EQ(Screen(3, 1), 0x50);
  EXPECT_EQ(Screen(4, 0), 0x05);
  EXPECT_EQ(Screen(5, 0), 0x00);
}

// Pixels outside the box keep their value even in a shared byte: width 1 at x 3 clears pixel 3 of
// byte 0, leaving 0xFC, and pixels 4 to 6 of byte 1, leaving 0x03.
TEST_F(BoxTest, ClearBoxClearsExactlyThePixelsOfTheBox) {
  struct Case {
    int width, x;
    Bytes bytes_0_to_3;
  } cases[] = {
      {1, 6, {0xFF, 0xF0, 0x0F, 0xFF}},
      {2, 4, {0xFF, 0x00, 0x00, 0xFF}},
      {2, 5, {0xFF, 0xC0, 0x00, 0x3F}},
      {1, 3, {0xFC, 0x03, 0xFF, 0xFF}},
  };
  for (const auto& c : cases) {
    std::fill(ScreenMemory(), ScreenMemory() + kVideoMemorySize, 0xFF);
    ClearBox(c.width, 1, c.x, 1);
    EXPECT_EQ((Bytes{Screen(1, 0), Screen(1, 1), Screen(1, 2), Screen(1, 3)}), c.bytes_0_to_3)
        << "width " << c.width << " x " << c.x;
    EXPECT_EQ(Screen(0, 1), 0xFF);
    EXPECT_EQ(Screen(2, 1), 0xFF);
  }
}

TEST_F(BoxTest, BoxesAtTheEdgesStayOnTheScreen) {
  XorBox(0xFF, 3, 4, 311, 198);  // last byte at column 80
  ClearBox(3, 4, -6, 198);
  // The box starts at pixel 311, the last one of column 77, so just the lowest two bits of that
  // byte are set.
  EXPECT_EQ(Screen(198, 77), 0x03);
  EXPECT_EQ(Screen(199, 79), 0xFF);
  for (int i = 8000; i < 8192; ++i) ASSERT_EQ(ScreenMemory()[i], 0) << i;
  for (int i = 16192; i < kVideoMemorySize; ++i) ASSERT_EQ(ScreenMemory()[i], 0) << i;
  EXPECT_EQ(Screen(0, 0), 0);
}

// Row 0 bytes 0 to 9 before and after a rectangle operation.
struct RectCase {
  const char* name;
  // A plain function pointer takes only lambdas without captures, so each case spells out its own
  // coordinates.
  void (*operation)();
  Bytes before, after;
};

// Widths are in bytes and work in whole groups of four: clearing 7 from column 1 clears columns 1
// to 4, and shifting 9 moves eight bytes and leaves column 9 alone. A shift moves the bytes one
// column and zeroes the column left free at the far end.
TEST_F(BoxTest, RectangleOperationsOnARow) {
  const RectCase cases[] = {
      {"ClearRectWidth7",
       [] { ClearRect(4, 0, 7, 1); },
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       {1, 0, 0, 0, 0, 6, 7, 8, 9, 10}},
      {"ShiftRectLeft",
       [] { ShiftRectLeft(8, 0, 4, 1); },
       {9, 9, 0x11, 0x22, 0x33, 0x44, 9, 9, 9, 9},
       {9, 0x11, 0x22, 0x33, 0x44, 0, 9, 9, 9, 9}},
      {"ShiftRectRight",
       [] { ShiftRectRight(8, 0, 4, 1); },
       {9, 9, 0x11, 0x22, 0x33, 0x44, 9, 9, 9, 9},
       {9, 9, 0, 0x11, 0x22, 0x33, 0x44, 9, 9, 9}},
      {"ShiftRectLeftWidth9",
       [] { ShiftRectLeft(4, 0, 9, 1); },
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       {2, 3, 4, 5, 6, 7, 8, 9, 0, 10}},
  };
  for (const RectCase& c : cases) {
    for (int j = 0; j < 10; ++j) Screen(0, j) = c.before[j];
    c.operation();
    Bytes after;
    for (int j = 0; j < 10; ++j) after.push_back(Screen(0, j));
    EXPECT_EQ(after, c.after) << c.name;
    EXPECT_EQ(Screen(1, 0), 0) << c.name;
  }
}

// Row numbers stay below 200 and so fit a byte, which lets a test tell from any byte which row it
// came from.
void FillRowsWithTheirNumber() {
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kBytesPerRow; ++c)
      ScreenMemory()[RowOffset(r) + c] = static_cast<uint8_t>(r);
  }
}

TEST_F(BoxTest, ScrollDownMovesRowsAndClearsTheTop) {
  FillRowsWithTheirNumber();
  // Rows 10 to 14 move to 12 to 16, over the old rows 15 and 16, and rows 10 and 11 are cleared.
  // Rows 12 to 14 are both source and target, so copying from the top down would spoil them.
  ScrollRectDown(0, 10, 80, 5, 2);
  int expected[20];
  for (int r = 0; r < 20; ++r) expected[r] = r;
  expected[10] = expected[11] = 0;
  for (int r = 12; r <= 16; ++r) expected[r] = r - 2;
  for (int r = 0; r < 20; ++r) {
    for (int c = 0; c < kBytesPerRow; ++c) ASSERT_EQ(Screen(r, c), expected[r]) << r << "," << c;
  }
}

TEST_F(BoxTest, ScrollUpMovesRowsAndClearsTheBottom) {
  FillRowsWithTheirNumber();
  ScrollRectUp(0, 10, 80, 5, 2);
  int expected[20];
  for (int r = 0; r < 20; ++r) expected[r] = r;
  // Rows 10 to 14 land on 8 to 12, and the two rows left free at the bottom, 13 and 14, become
  // zero.
  for (int r = 8; r <= 12; ++r) expected[r] = r + 2;
  expected[13] = expected[14] = 0;
  for (int r = 0; r < 20; ++r) {
    for (int c = 0; c < kBytesPerRow; ++c) ASSERT_EQ(Screen(r, c), expected[r]) << r << "," << c;
  }
}

TEST_F(BoxTest, ScrollsAndShiftsAtTheEdgesStayOnTheScreen) {
  FillRowsWithTheirNumber();
  Bytes gaps_before = ScreenCopy();
  ScrollRectUp(0, 2, 80, 5, 4);      // onto rows -2 and -1
  ScrollRectDown(0, 196, 80, 4, 3);  // onto rows 200 to 202
  ShiftRectLeft(0, 50, 8, 2);        // onto column -1
  ShiftRectRight(76 * 4, 60, 4, 2);  // onto column 80
  ClearRect(78 * 4, 70, 8, 1);       // columns 78 to 85
  // Row 4 moved up by 4 to row 0, and below, row 196 moved down by 3 to row 199; the rows pushed
  // past either edge are dropped.
  EXPECT_EQ(Screen(0, 0), 4);
  EXPECT_EQ(Screen(199, 0), 196);
  EXPECT_EQ(Screen(50, 0), 50);
  EXPECT_EQ(Screen(50, 7), 0);
  EXPECT_EQ(Screen(60, 76), 0);
  EXPECT_EQ(Screen(60, 79), 60);
  EXPECT_EQ(Screen(71, 0), 71);
  Bytes after = ScreenCopy();
  for (int i = 8000; i < 8192; ++i) ASSERT_EQ(after[i], gaps_before[i]) << i;
  for (int i = 16192; i < kVideoMemorySize; ++i) ASSERT_EQ(after[i], gaps_before[i]) << i;
}

}  // namespace
}  // namespace gfx_test
