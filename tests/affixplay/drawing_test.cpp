// The drawing-command strings, the title frame and the word wrap, drawn
// into display memory.
#include <gtest/gtest.h>

#include <cstdlib>

#include "affixgame/game.h"
#include "platform/machine.h"
#include "platform/screen4.h"
#include "tests/common/screen_image.h"

namespace affixgame {
namespace {

namespace screen = vpc::screen4;
using test_common::ScreenImage;

class Drawing : public ::testing::Test {
 protected:
  void SetUp() override {
    screen::Init();
    DrawString("bm0,0c3");  // a known pen for every test
  }
  static int Pixel(int x, int y) { return screen::GetPixel(x, y); }
};

TEST_F(Drawing, MovesPlotBothEndsAndZeroRepaintsThePoint) {
  DrawString("bm11,180c1r6c2r0");
  for (int x = 11; x <= 16; ++x) EXPECT_EQ(Pixel(x, 180), 1) << x;
  EXPECT_EQ(Pixel(17, 180), 2);
  EXPECT_EQ(Pixel(18, 180), 0);
  EXPECT_EQ(Pixel(10, 180), 0);
}

TEST_F(Drawing, EveryDirectionInEitherCase) {
  struct Move {
    const char* command;
    int end_x, end_y;
  };
  const Move moves[] = {{"u3", 100, 97}, {"D3", 100, 103}, {"l3", 97, 100}, {"R3", 103, 100},
                        {"e3", 103, 97}, {"F3", 103, 103}, {"g3", 97, 103}, {"H3", 97, 97}};
  for (const Move& m : moves) {
    screen::ClearScreen();
    DrawString(std::string("BM100,100C2") + m.command);
    const int dx = (m.end_x - 100) / 3;
    const int dy = (m.end_y - 100) / 3;
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(Pixel(100 + i * dx, 100 + i * dy), 2) << m.command;
    EXPECT_EQ(Pixel(100 + 4 * dx, 100 + 4 * dy), 0) << m.command;
  }
}

TEST_F(Drawing, PointAndColourCarryOverAndOffScreenIsSkipped) {
  DrawString("bm317,5c2");
  DrawString("r5");  // runs past the right edge
  DrawString("d1l4");
  EXPECT_EQ(Pixel(317, 5), 2);
  EXPECT_EQ(Pixel(319, 5), 2);
  EXPECT_EQ(Pixel(0, 6), 0);  // nothing wraps round to the next row
  EXPECT_EQ(Pixel(318, 6), 2);
  EXPECT_EQ(Pixel(319, 6), 2);
  EXPECT_EQ(Pixel(317, 6), 0);
  DrawString("bm0,0c3bh5f10");  // moves off the screen, draws back on at (0, 0)
  EXPECT_EQ(Pixel(0, 0), 3);
  EXPECT_EQ(Pixel(5, 5), 3);
}

TEST_F(Drawing, MalformedCommandsDrawNothingWrongAndEnd) {
  const char* const hostile[] = {"r99999999999999",  "bm",  "bm,", "c",  "c9r1", "m-", "n", "b",
                                 "bm-99999,99999r5", "x?!", "u-3", "bm5"};
  for (const char* text : hostile) DrawString(text);
  DrawString("bm0,0c3bh5f10");
  EXPECT_EQ(Pixel(5, 5), 3);  // the pen still works afterwards
  for (const char* tune : {"l0n5", "mb l999 n999", "n", "l", "mf", "mbn37n0", "ml20n-3"}) {
    PlayMusic(tune);
  }
  PlayMusic("mb");  // leave the background mode on for the game
}

TEST_F(Drawing, TitleFrameBandsAndBevels) {
  ShowTitle();
  EXPECT_EQ(Pixel(5, 7), 1);
  EXPECT_EQ(Pixel(4, 8), 2);
  EXPECT_EQ(Pixel(3, 9), 3);
  EXPECT_EQ(Pixel(3, 29), 3);
  EXPECT_EQ(Pixel(4, 30), 2);
  EXPECT_EQ(Pixel(5, 31), 1);
  // Top edge: green outermost; left edge: yellow outermost.
  EXPECT_EQ(Pixel(100, 7), 1);
  EXPECT_EQ(Pixel(100, 8), 2);
  EXPECT_EQ(Pixel(100, 9), 3);
  EXPECT_EQ(Pixel(3, 20), 3);
  EXPECT_EQ(Pixel(4, 20), 2);
  EXPECT_EQ(Pixel(5, 20), 1);
  EXPECT_EQ(Pixel(211, 20), 3);
  EXPECT_EQ(Pixel(209, 20), 1);
  EXPECT_EQ(ScreenImage::FromVideoMemory().Row(3, 2, 26), "   Prefixes & Suffixes");
}

TEST_F(Drawing, WrapKeepsTheBlankAndBreaksAtExactlyTheWidth) {
  // 28 characters exactly: broken all the same, at its last blank.
  PrintWrapped("aaaa bbbb cccc dddd eeee fff", 3, 28, 1, 1);
  const ScreenImage shown = ScreenImage::FromVideoMemory();
  EXPECT_EQ(shown.Row(3), "aaaa bbbb cccc dddd eeee");
  EXPECT_EQ(shown.Row(4), "fff");
  EXPECT_EQ(screen::CursorRow(), 5);
  // Double spacing leaves an empty row between the lines.
  PrintWrapped("one two three", 10, 8, 2, 0);
  const ScreenImage spaced = ScreenImage::FromVideoMemory();
  EXPECT_EQ(spaced.Row(10), " one two");
  EXPECT_EQ(spaced.Row(11), "");
  EXPECT_EQ(spaced.Row(12), " three");
}

TEST_F(Drawing, WrapBreaksAfterAHyphenAndKeepsIt) {
  PrintWrapped("a semi-circular", 3, 10, 1, 1);
  const ScreenImage shown = ScreenImage::FromVideoMemory();
  EXPECT_EQ(shown.Row(3), "a semi-");
  EXPECT_EQ(shown.Row(4), "circular");
}

TEST_F(Drawing, WrapCentresATextThatFitsWithColumnZero) {
  PrintWrapped("Hello", 5, 28, 0, 1);
  EXPECT_EQ(ScreenImage::FromVideoMemory().Row(5), std::string(17, ' ') + "Hello");
}

TEST_F(Drawing, ScoreStandsRightAlignedInFourColumns) {
  Score = 7;
  ShowScore();
  EXPECT_EQ(ScreenImage::FromVideoMemory().Row(4, 30, 33), "   7");
  Score = 0;
}

TEST_F(Drawing, FramesAroundATextAreTwoOutlinesInTheFrameColour) {
  FrameColour = 2;
  FrameText(20, 6, 5);           // x0 = 34, y0 = 161, width 6 x 8.4 = 50.4
  EXPECT_EQ(Pixel(35, 162), 2);  // frame 1: (35, 162)-(83, 149)
  EXPECT_EQ(Pixel(83, 149), 2);
  EXPECT_EQ(Pixel(36, 163), 2);  // frame 2: (36, 163)-(82, 148)
  EXPECT_EQ(Pixel(82, 148), 2);
  EXPECT_EQ(Pixel(35, 163), 0);  // the corners stay apart
  EXPECT_EQ(Pixel(37, 161), 0);  // inside the frames
  EXPECT_EQ(Pixel(84, 149), 0);
}

void WrapAnUnbreakableText() {
  screen::Init();
  PrintWrapped("a supercalifragilisticexpialidocious word", 3, 28, 1, 1);
}

TEST(WordTooLong, StopsTheProgramWithItsMessage) {
  EXPECT_EXIT(WrapAnUnbreakableText(), ::testing::ExitedWithCode(1), "WORD TOO LONG");
}

}  // namespace
}  // namespace affixgame
