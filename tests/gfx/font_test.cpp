/*
 * Checks text drawing against the shipped font sheet. FontTest loads the sheet for each test after
 * the base class has prepared the screen; Cell reads a character straight from the sheet, and
 * ScreenCell reads sixteen bytes back from video memory. Comparing the two shows position,
 * wrapping and colour band with no glyph data written into the tests. The sheet itself is checked
 * against the platform's glyph table.
 */
#include <unistd.h>

#include "platform/core/font8x8.h"
#include "platform/video_memory.h"
#include "tests/gfx/gfx_fixture.h"
#include "tools/cprtool/font_sheet.h"

namespace gfx_test {
namespace {

using Bytes = std::vector<uint8_t>;

// Cells are eight pixels square, forty to a row, and each set lies 32 rows below the previous one.
// Code 65 is 40 + 25, so x = 25 * 8 = 200 and y = 8; set 2 adds 64, giving y = 72.
TEST(FontCellTest, CellPositionsOfTheSheet) {
  struct Case {
    int8_t code;
    ColourSet set;
    int x, y;
  } cases[] = {{65, 0, 200, 8}, {65, 2, 200, 72}, {32, 0, 256, 0}, {127, 0, 56, 24},
               {0, 1, 0, 32},   {39, 0, 312, 0},  {40, 0, 0, 8}};
  for (const Case& c : cases) {
    EXPECT_EQ(FontCellX(c.code), c.x) << int{c.code};
    EXPECT_EQ(FontCellY(c.code, c.set), c.y) << int{c.code};
  }
}

// The shipped font sheet, loaded with LoadFont from the data folder.
class FontTest : public GfxTest {
 protected:
  void SetUp() override {
    GfxTest::SetUp();
    char* old = getcwd(nullptr, 0);
    old_folder_ = old;
    free(old);
    // LoadFont takes no path and reads from the current folder, hence the move there and back.
    ASSERT_EQ(chdir(WORDSKILLS_DATA_DIR), 0);
    LoadFont();
    ASSERT_EQ(chdir(old_folder_.c_str()), 0);
  }

  // The 16 bytes of the cell of `code` in band `set`, two a row.
  static Bytes Cell(int8_t code, ColourSet set) {
    const ShapeSlot& sheet = ShapeSlotOf(FontHandle);
    Bytes cell;
    for (int i = 0; i < 8; ++i) {
      // Sheet rows follow each other 80 bytes apart, without the gaps of video memory, and four
      // pixels share a byte. Code 65 in set 0 starts at 8 * 80 + 50 = 690.
      int offset = (FontCellY(code, set) + i) * 80 + FontCellX(code) / 4;
      cell.push_back(sheet.data[offset]);
      cell.push_back(sheet.data[offset + 1]);
    }
    return cell;
  }
  // The 16 bytes at byte column c, rows y to y + 7, of the screen.
  static Bytes ScreenCell(int c, int y) {
    Bytes cell;
    for (int i = 0; i < 8; ++i) {
      cell.push_back(Screen(y + i, c));
      cell.push_back(Screen(y + i, c + 1));
    }
    return cell;
  }

  std::string old_folder_;
};

TEST_F(FontTest, SheetIsOneShapeOf80By96Bytes) {
  const ShapeSlot& sheet = ShapeSlotOf(FontHandle);
  EXPECT_EQ(FontHandle, 0);
  EXPECT_EQ(sheet.width, 80);
  EXPECT_EQ(sheet.height, 96);
}

TEST_F(FontTest, BandsHoldThePcGlyphsInTheirColours) {
  for (int set = 0; set < 3; ++set) {
    for (int code = 0; code < cprtool::kFontCodes; ++code) {
      const uint8_t* glyph = vpc::Glyph(static_cast<uint8_t>(code));
      Bytes cell = Cell(static_cast<int8_t>(code), set);
      for (int row = 0; row < 8; ++row) {
        for (int px = 0; px < 8; ++px) {
          int value = (cell[2 * row + px / 4] >> vpc::PixelShift(px)) & 3;
          // The glyph's highest bit is its leftmost pixel. A set bit takes the band's colour, a
          // clear one 0.
          int expected = (glyph[row] >> (7 - px)) & 1 ? cprtool::kBandGlyphColour[set] : 0;
          ASSERT_EQ(value, expected) << "set " << set << " code " << code << " row " << row;
        }
      }
    }
  }
  // The loop would also pass if the sheet and the glyph table were both blank; these two checks
  // rule that out.
  EXPECT_NE(Cell('A', 0), Bytes(16, 0));
  EXPECT_EQ(Cell(' ', 0), Bytes(16, 0));
}

TEST_F(FontTest, XorTextPutsCharactersSideBySide) {
  // XOR onto a cleared screen leaves the cell's own bytes, so they can be compared directly.
  XorText("AB", 0, 0, 0);
  EXPECT_EQ(ScreenCell(0, 0), Cell('A', 0));
  EXPECT_EQ(ScreenCell(2, 0), Cell('B', 0));
  EXPECT_EQ(ScreenCell(4, 0), Bytes(16, 0));
}

TEST_F(FontTest, TextWrapsPastX312) {
  // Forty characters fill x = 0 to 312; the next one goes to x = 0, eight rows down, at y = 28.
  std::string long_line(40, 'x');
  long_line += 'Q';
  XorText(long_line.c_str(), 0, 20, 2);
  EXPECT_EQ(ScreenCell(78, 20), Cell('x', 2));
  EXPECT_EQ(ScreenCell(0, 28), Cell('Q', 2));
  std::memset(ScreenMemory(), 0, kVideoMemorySize);
  DrawText("MN", 312, 40, 0);
  EXPECT_EQ(ScreenCell(78, 40), Cell('M', 0));
  EXPECT_EQ(ScreenCell(0, 48), Cell('N', 0));
}

TEST_F(FontTest, LowBitsOfXDoNotMoveACell) {
  DrawText("KL", 10, 0, 0);
  EXPECT_EQ(ScreenCell(2, 0), Cell('K', 0));
  EXPECT_EQ(ScreenCell(4, 0), Cell('L', 0));
}

TEST_F(FontTest, XorTextTwiceRestoresAndDrawTextOverwrites) {
  for (int i = 0; i < kVideoMemorySize; ++i) ScreenMemory()[i] = static_cast<uint8_t>(i * 3);
  Bytes before = ScreenCopy();
  XorText("Hello,", 36, 16, 0);
  EXPECT_NE(ScreenCopy(), before);
  XorText("Hello,", 36, 16, 0);
  EXPECT_EQ(ScreenCopy(), before);
  DrawText("Zz", 80, 100, 2);
  EXPECT_EQ(ScreenCell(20, 100), Cell('Z', 2));
  EXPECT_EQ(ScreenCell(22, 100), Cell('z', 2));
  // XOR with the same cell gives zero only if DrawText stored it without mixing in the background.
  XorChar('Z', 80, 100, 2);
  EXPECT_EQ(ScreenCell(20, 100), Bytes(16, 0));
}

TEST_F(FontTest, EmptyTextDrawsNothing) {
  DrawText("", 0, 0, 0);
  XorText("", 0, 0, 2);
  EXPECT_EQ(ScreenCopy(), Bytes(kVideoMemorySize, 0));
}

TEST_F(FontTest, TextOffTheBottomOrWithHighCodesStaysOnTheScreen) {
  XorText("abc", 0, 196, 0);
  // As int8_t codes these are -128 and -1, below the sheet's first cell.
  DrawText("\x80\xFF", 0, 0, 0);
  for (int i = 8000; i < 8192; ++i) ASSERT_EQ(ScreenMemory()[i], 0) << i;
  for (int i = 16192; i < kVideoMemorySize; ++i) ASSERT_EQ(ScreenMemory()[i], 0) << i;
}

TEST_F(FontTest, EachLoadFontTakesANewSlot) {
  ShapeHandle first = FontHandle;
  ASSERT_EQ(chdir(WORDSKILLS_DATA_DIR), 0);
  LoadFont();
  ASSERT_EQ(chdir(old_folder_.c_str()), 0);
  // The old slot is not reused: the first sheet stays in the table until TearDown frees all
  // shapes.
  EXPECT_EQ(FontHandle, first + 1);
  EXPECT_EQ(ShapeCount(), 2);
}

}  // namespace
}  // namespace gfx_test
