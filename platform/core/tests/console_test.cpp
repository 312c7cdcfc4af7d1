// The teletype: cursor moves, wrap, scroll, control characters, the copy to
// standard output, and the DOS reads.
#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "platform/core/core.h"
#include "platform/core/font8x8.h"
#include "platform/core/tests/platform_test_util.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "platform/video_memory.h"

namespace {

using ConsoleTest = vpc_test::Core;

// Text memory holds one character byte per cell, 80 to a row, with no attribute bytes between.
std::string TextRow(int row) {
  return std::string(reinterpret_cast<const char*>(vpc::TextMemory()) + row * 80, 80);
}

// The text may have at most 80 characters: a longer one would wrap the unsigned subtraction to a
// huge count.
std::string Padded(const std::string& text) {
  return text + std::string(80 - text.size(), ' ');
}

int PixelAt(int x, int y) {
  return vpc::PixelValue(vpc::VideoMemory(), x, y);
}

// Queues all the keys before anything reads them, so they must fit in the keyboard buffer
// together. Enter and backspace are looked up by name, whatever KeyForChar makes of them. A failed
// ASSERT leaves only this helper, and the calling test runs on.
void Type(const std::string& keys) {
  for (char c : keys) {
    vpc::Key key;
    ASSERT_TRUE(vpc::core::KeyForChar(c, &key) || c == '\r' || c == '\b');
    if (c == '\r') vpc::core::KeyForName("enter", &key);
    if (c == '\b') vpc::core::KeyForName("backspace", &key);
    ASSERT_TRUE(vpc::core::PushKey(key, false));
  }
}

// The lone carriage return goes back to column 0 of the same row, so X replaces c and leaves d
// standing.
TEST_F(ConsoleTest, NewlineIsCarriageReturnAndLineFeed) {
  vpc::SetVideoMode(vpc::kModeText);
  vpc::ConsoleWrite("ab\ncd\rX");
  EXPECT_EQ(TextRow(0), Padded("ab"));
  EXPECT_EQ(TextRow(1), Padded("Xd"));
  EXPECT_EQ(vpc::CursorRow(), 1);
  EXPECT_EQ(vpc::CursorColumn(), 1);
}

// Two backspaces from column 3 reach column 1, where X replaces b and c stays. At column 0 further
// ones do nothing, so Y lands on a.
TEST_F(ConsoleTest, BackspaceMovesLeftWithoutErasingAndStopsAtTheEdge) {
  vpc::SetVideoMode(vpc::kModeText);
  vpc::ConsoleWrite("abc\b\bX");
  EXPECT_EQ(TextRow(0), Padded("aXc"));
  vpc::ConsoleWrite("\r\b\bY");
  EXPECT_EQ(TextRow(0), Padded("YXc"));
}

// x and y fill columns 78 and 79 of the bottom row. The wrap then scrolls them up to row 23 and z
// starts the new row.
TEST_F(ConsoleTest, TextWrapsAtTheRightEdgeAndScrollsAtTheBottom) {
  vpc::SetVideoMode(vpc::kModeText);
  vpc::SetCursor(0, 24, 78);
  vpc::ConsoleWrite("xyz");
  EXPECT_EQ(TextRow(23), Padded("").substr(0, 78) + "xy");
  EXPECT_EQ(TextRow(24), Padded("z"));
  EXPECT_EQ(vpc::CursorRow(), 24);
  EXPECT_EQ(vpc::CursorColumn(), 1);

  vpc::SetVideoMode(vpc::kModeText);
  for (int i = 0; i < 26; ++i) vpc::ConsolePrintf("line %d\n", i);
  EXPECT_EQ(TextRow(0), Padded("line 2"));
  EXPECT_EQ(TextRow(23), Padded("line 25"));
  EXPECT_EQ(TextRow(24), Padded(""));
}

TEST_F(ConsoleTest, GraphicsModeDrawsGlyphsInColourThreeOnColourZeroCells) {
  vpc::SetVideoMode(vpc::kModeGraphics);
  // 0x55 is four two-bit pixels of value 1, a background that shows which pixels the glyph's cell
  // overwrites.
  for (int i = 0; i < vpc::kVideoMemorySize; ++i) vpc::VideoMemory()[i] = 0x55;  // colour 1
  vpc::SetCursor(0, 2, 5);
  vpc::ConsoleWrite("A");
  const uint8_t* glyph = vpc::Glyph('A');
  for (int dy = 0; dy < 8; ++dy) {
    for (int dx = 0; dx < 8; ++dx) {
      // Row 2, column 5 starts at pixel (40, 16). The top bit of a glyph byte is its leftmost
      // pixel, and clear bits are painted colour 0, not left as they were.
      int expected = (glyph[dy] >> (7 - dx)) & 1 ? 3 : 0;
      EXPECT_EQ(PixelAt(40 + dx, 16 + dy), expected) << dx << "," << dy;
    }
  }
  // The pixels just left of, right of and above the cell keep colour 1.
  EXPECT_EQ(PixelAt(39, 16), 1);
  EXPECT_EQ(PixelAt(48, 16), 1);
  EXPECT_EQ(PixelAt(40, 15), 1);
  EXPECT_EQ(vpc::CursorColumn(), 6);
}

TEST_F(ConsoleTest, GraphicsModeHasFortyColumnsAndScrollsByACellRow) {
  vpc::SetVideoMode(vpc::kModeGraphics);
  vpc::SetCursor(0, 24, 39);
  // Filling the last column scrolls at once, without waiting for another character.
  vpc::ConsoleWrite("|");
  // The bar was drawn on the bottom row, which then scrolled up by 8 pixels.
  int lit_row_23 = 0, lit_row_24 = 0;
  for (int y = 184; y < 192; ++y)
    lit_row_23 += PixelAt(312 + 2, y) == 3 || PixelAt(312 + 3, y) == 3;
  for (int y = 192; y < 200; ++y)
    lit_row_24 += PixelAt(312 + 2, y) != 0 || PixelAt(312 + 3, y) != 0;
  // The bar may have gaps, so some lit lines are enough here, but the fresh bottom row must be
  // wholly colour 0 at these columns.
  EXPECT_GT(lit_row_23, 0);
  EXPECT_EQ(lit_row_24, 0);
  EXPECT_EQ(vpc::CursorRow(), 24);
  EXPECT_EQ(vpc::CursorColumn(), 0);
}

TEST_F(ConsoleTest, EveryByteIsCopiedToStandardOutput) {
  testing::internal::CaptureStdout();
  vpc::ConsoleWrite("Loading...\n");
  vpc::ConsolePrintf("%d/%s", 7, "x");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Loading...\n7/x");
}

TEST_F(ConsoleTest, ReadCharNoEchoGivesAnExtendedKeyInTwoReads) {
  vpc::Key up;
  ASSERT_TRUE(vpc::core::KeyForName("up", &up));
  vpc::core::PushKey(up, false);
  Type("q");
  // An extended key reads as 0, then its scan code. That second half must come before the q
  // already queued behind it.
  EXPECT_EQ(vpc::ReadCharNoEcho(), 0);
  EXPECT_EQ(vpc::ReadCharNoEcho(), vpc::kScanUp);
  EXPECT_EQ(vpc::ReadCharNoEcho(), 'q');
  EXPECT_EQ(TextRow(0), Padded(""));
}

TEST_F(ConsoleTest, ReadLineEchoesAndCorrectsWithBackspace) {
  vpc::SetVideoMode(vpc::kModeText);
  vpc::ConsoleWrite("Name: ");
  // Captured only to keep the echo out of the test's own output; the text is dropped.
  testing::internal::CaptureStdout();
  Type("Anx\b\bne\r");
  EXPECT_EQ(vpc::ReadLine(10), "Ane");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(TextRow(0), Padded("Name: Ane"));
  EXPECT_EQ(vpc::CursorColumn(), 0);
}

// The line keeps the tab itself, while the echo is a single blank rather than a move to a tab
// stop. Enter is echoed as a newline.
TEST_F(ConsoleTest, ReadLineKeepsTabAsWhiteSpaceEchoedAsABlank) {
  vpc::SetVideoMode(vpc::kModeText);
  testing::internal::CaptureStdout();
  Type("ann\tlee\r");
  EXPECT_EQ(vpc::ReadLine(10), "ann\tlee");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "ann lee\n");
  EXPECT_EQ(TextRow(0), Padded("ann lee"));
}

// With four kept, e and f are dropped, so the backspaces take d and c, and X makes abX. The blank
// after X shows that ReadLine's backspace erases on the screen, unlike a plain \b written to the
// console.
TEST_F(ConsoleTest, ReadLineKeepsAtMostTheGivenNumberOfCharacters) {
  vpc::SetVideoMode(vpc::kModeText);
  testing::internal::CaptureStdout();
  Type("abcdef\b\bX\r");
  EXPECT_EQ(vpc::ReadLine(4), "abX");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(TextRow(0), Padded("abX"));
}

// The prompt stands just left of the input, so a backspace that went past the line's start would
// damage it.
TEST_F(ConsoleTest, BackspaceOnAnEmptyLineDoesNothing) {
  vpc::SetVideoMode(vpc::kModeText);
  vpc::ConsoleWrite(">");
  testing::internal::CaptureStdout();
  Type("\b\bok\r");
  EXPECT_EQ(vpc::ReadLine(), "ok");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(TextRow(0), Padded(">ok"));
}

}  // namespace
