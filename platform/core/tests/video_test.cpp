// Display memory layout, mode sets, palettes and the cursor.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/core.h"
#include "platform/core/tests/platform_test_util.h"
#include "platform/video.h"

namespace {

using VideoTest = vpc_test::Core;

// These tests set a mode, write display memory, a text cell or a colour setting, and check the
// result through PixelColour, the cursor getters or a rendered picture. The helper renders into a
// buffer sized for the wider text picture, 640 x 200. In graphics mode only the first 320 x 200
// entries are filled and the rest stay zero, so a count of lit pixels may run over the whole
// buffer. A test that indexes the buffer needs the returned width as its row stride.
std::vector<uint32_t> Picture(int* width) {
  std::vector<uint32_t> rgb(640 * 200);
  *width = vpc::core::RenderPicture(rgb.data());
  return rgb;
}

struct PixelCase {
  int x, y;
  int offset;    // byte of the display memory
  uint8_t byte;  // value that lights only (x, y) with colour 3
};

// Even rows start at 0 and odd rows at 8192, each bank 80 bytes a row. Pixel (2,3) is in the
// second row of the odd bank, so its byte is 8192 + 80, and 0x0C sets the third bit pair from the
// left.
TEST_F(VideoTest, EachByteHoldsFourPixelsOfOneRowInItsBank) {
  const PixelCase cases[] = {
      {0, 0, 0, 0xC0},         {3, 0, 0, 0x03},
      {4, 0, 1, 0xC0},         {319, 0, 79, 0x03},
      {0, 1, 8192, 0xC0},      {1, 2, 80, 0x30},
      {2, 3, 8192 + 80, 0x0C}, {319, 199, 8192 + 99 * 80 + 79, 0x03},
  };
  for (const PixelCase& c : cases) {
    // Clears the pixel of the case before. It must come before the palette choice, because setting
    // the mode puts palette 1 back.
    vpc::SetVideoMode(vpc::kModeGraphics);
    vpc::SelectPaletteId(0);
    vpc::VideoMemory()[c.offset] = c.byte;
    int width = 0;
    std::vector<uint32_t> rgb = Picture(&width);
    ASSERT_EQ(width, 320);
    int lit = 0;
    // Value 0 shows as black here, so every non-zero entry is a lit pixel; a byte that landed on a
    // second place would raise the count.
    for (uint32_t colour : rgb) lit += colour != 0;
    EXPECT_EQ(lit, 1) << c.x << "," << c.y;
    EXPECT_EQ(rgb[c.y * 320 + c.x], 0xFFFF55u) << c.x << "," << c.y;
  }
}

TEST_F(VideoTest, SettingAModeClearsItsScreenAndHomesTheCursor) {
  vpc::SetVideoMode(vpc::kModeGraphics);
  // 0xA5 holds the pixel values 2, 2, 1, 1, so no pixel of the memory starts out blank.
  for (int i = 0; i < vpc::kVideoMemorySize; ++i) vpc::VideoMemory()[i] = 0xA5;
  vpc::SetCursor(0, 5, 7);
  vpc::SetVideoMode(vpc::kModeGraphics);
  for (int i = 0; i < vpc::kVideoMemorySize; ++i) ASSERT_EQ(vpc::VideoMemory()[i], 0) << i;
  EXPECT_EQ(vpc::CursorRow(), 0);
  EXPECT_EQ(vpc::CursorColumn(), 0);

  vpc::SetVideoMode(vpc::kModeText);
  vpc::core::PutCell(3, 3, 'X');
  // Column 60 exists only in text mode; with 40 columns it would be clamped to 39.
  vpc::SetCursor(0, 10, 60);
  vpc::SetVideoMode(vpc::kModeText);
  EXPECT_EQ(vpc::VideoMode(), vpc::kModeText);
  for (int i = 0; i < vpc::kTextColumns * vpc::kTextRows; ++i) ASSERT_EQ(vpc::TextMemory()[i], ' ');
  EXPECT_EQ(vpc::CursorRow(), 0);
  EXPECT_EQ(vpc::CursorColumn(), 0);
  EXPECT_EQ(vpc::ActivePage(), 0);
}

TEST_F(VideoTest, PalettesShowTheirBrightColours) {
  vpc::SetVideoMode(vpc::kModeGraphics);
  // Setting the mode leaves palette 1 in force, as the BIOS does.
  EXPECT_EQ(vpc::PixelColour(1), 0x55FFFFu);
  const uint32_t expected[2][4] = {{0x000000, 0x55FF55, 0xFF5555, 0xFFFF55},
                                   {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF}};
  for (int palette = 0; palette < 2; ++palette) {
    vpc::SelectPaletteId(palette);
    for (int value = 0; value < 4; ++value) {
      EXPECT_EQ(vpc::PixelColour(value), expected[palette][value]) << palette << "/" << value;
    }
  }
}

TEST_F(VideoTest, BackgroundColourIsWhatValueZeroShows) {
  const std::pair<int, uint32_t> cases[] = {{0, 0x000000}, {1, 0x0000AA}, {6, 0xAA5500},
                                            {7, 0xAAAAAA}, {8, 0x555555}, {15, 0xFFFFFF}};
  // One mode set serves all the cases: it leaves the memory zero, so the first pixel has value 0
  // and follows each new background colour.
  vpc::SetVideoMode(vpc::kModeGraphics);
  for (auto [colour, rgb] : cases) {
    vpc::SetBackgroundColour(colour);
    EXPECT_EQ(vpc::PixelColour(0), rgb) << colour;
    int width = 0;
    EXPECT_EQ(Picture(&width)[0], rgb) << colour;
  }
}

TEST_F(VideoTest, CursorStaysOnTheScreenOfTheMode) {
  vpc::SetVideoMode(vpc::kModeGraphics);
  vpc::SetCursor(0, 24, 39);
  EXPECT_EQ(vpc::CursorRow(), 24);
  EXPECT_EQ(vpc::CursorColumn(), 39);
  // Both values are past the edge and are clamped one by one: row 30 to 24, column 70 to 39.
  vpc::SetCursor(0, 30, 70);
  EXPECT_EQ(vpc::CursorRow(), 24);
  EXPECT_EQ(vpc::CursorColumn(), 39);
  vpc::SetVideoMode(vpc::kModeText);
  vpc::SetCursor(0, 12, 70);
  EXPECT_EQ(vpc::CursorColumn(), 70);
}

TEST_F(VideoTest, TextModeShowsLightGreyGlyphsOnBlack) {
  vpc::SetVideoMode(vpc::kModeText);
  // Column 1 covers x 8 to 15, which leaves a blank cell on either side to catch a glyph drawn too
  // wide or in the wrong place.
  vpc::core::PutCell(0, 1, '|');
  int width = 0;
  std::vector<uint32_t> rgb = Picture(&width);
  ASSERT_EQ(width, 640);
  int grey = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 24; ++x) {
      uint32_t colour = rgb[y * 640 + x];
      ASSERT_TRUE(colour == 0xAAAAAA || colour == 0) << x << "," << y;
      if (colour) {
        EXPECT_GE(x, 8);
        EXPECT_LT(x, 16);
        ++grey;
      }
    }
  }
  // An all-black picture would pass every check in the loop, so at least one grey pixel is
  // required.
  EXPECT_GT(grey, 0);
}

}  // namespace
