/*
 * Checks the basic display and timing calls: where a row starts in video memory, how a whole
 * picture reaches the screen, the mode, palette and cursor calls, the busy delay and the random
 * numbers. Screen tests act through the drawing calls and then read video memory or the display
 * state back. The row, delay and random tests do without the fixture.
 */
#include <set>

#include "launcher/gfx/timing.h"
#include "platform/clock.h"
#include "platform/video.h"
#include "tests/gfx/gfx_fixture.h"

namespace gfx_test {
namespace {

using ScreenTest = GfxTest;

// Even rows fill the first bank and odd rows the second, 80 bytes apart within a bank: row 199
// starts at 8192 + 99 * 80 = 16112.
TEST(RowOffsetTest, EvenRowsFromZeroOddRowsFrom8192) {
  struct Case {
    int row, offset;
  } cases[] = {{0, 0}, {1, 8192}, {2, 80}, {3, 8272}, {198, 7920}, {199, 16112}};
  for (const Case& c : cases) EXPECT_EQ(RowOffset(c.row), c.offset) << "row " << c.row;
}

TEST_F(ScreenTest, ScreenRowsFollowRowOffset) {
  uint8_t* screen = ScreenMemory();
  for (int r = 0; r < kScreenRows; ++r) {
    PutShape(MakeShape(1, 1, {0x5A}), 0, r);
    EXPECT_EQ(screen[RowOffset(r)], 0x5A) << "row " << r;
    // Emptying the table in each pass gives the next shape handle 0 again and keeps the slots from
    // running out.
    FreeShape(0);
  }
}

// A buffer whose gaps hold 0xEE and whose visible byte at (r, c) is r + c.
HeapPicture PatternPicture() {
  HeapPicture picture;
  std::fill(picture.bytes.begin(), picture.bytes.end(), 0xEE);
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kBytesPerRow; ++c) picture.At(r, c) = static_cast<uint8_t>(r + c);
  }
  return picture;
}

TEST_F(ScreenTest, ShowPictureCopiesVisibleRowsAndLeavesTheGaps) {
  HeapPicture picture = PatternPicture();
  ShowPicture(picture.data());
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kBytesPerRow; ++c) ASSERT_EQ(Screen(r, c), uint8_t(r + c));
  }
  // A bank shows 100 rows of 80 bytes, 8000 in all, so the 192 bytes before 8192 belong to no row.
  for (int i = 8000; i < 8192; ++i) ASSERT_EQ(ScreenMemory()[i], 0) << i;
  for (int i = 16192; i < kVideoMemorySize; ++i) ASSERT_EQ(ScreenMemory()[i], 0) << i;
}

TEST_F(ScreenTest, CopyToScreenCopiesTheGapsToo) {
  HeapPicture picture = PatternPicture();
  CopyToScreen(picture.data());
  EXPECT_TRUE(
      std::equal(picture.bytes.begin(), picture.bytes.begin() + kVideoMemorySize, ScreenMemory()));
}

TEST_F(ScreenTest, VideoServicesReachTheDisplay) {
  ScreenMemory()[100] = 0x77;
  launcher::gfx::SetVideoMode(4);
  EXPECT_EQ(vpc::VideoMode(), vpc::kModeGraphics);
  EXPECT_EQ(ScreenMemory()[100], 0);
  SelectPalette(0);
  EXPECT_EQ(vpc::PixelColour(1), 0x55FF55u);
  EXPECT_EQ(vpc::PixelColour(3), 0xFFFF55u);
  SetBackground(1);
  EXPECT_EQ(vpc::PixelColour(0), 0x0000AAu);
  SetBackground(0);
  SetCursor(10, 17);
  EXPECT_EQ(vpc::CursorRow(), 10);
  EXPECT_EQ(vpc::CursorColumn(), 17);
  launcher::gfx::SetVideoMode(3);
  EXPECT_EQ(vpc::VideoMode(), vpc::kModeText);
}

// A count n makes n + 1 passes: 0 still waits 50 steps and 3 waits 4 * 50 = 200, while a negative
// count does not wait.
TEST(BusyDelayTest, WaitsFiftyStepsAPass) {
  struct Case {
    int16_t n;
    uint64_t steps;
  } cases[] = {{-1, 0}, {-300, 0}, {0, 50}, {3, 200}};
  for (const Case& c : cases) {
    uint64_t before = vpc::Micros();
    BusyDelay(c.n);
    EXPECT_EQ(vpc::Micros() - before, c.steps * kBusyStep_us) << "n " << c.n;
  }
}

std::vector<int> Draws(int n) {
  std::vector<int> values;
  for (int i = 0; i < n; ++i) values.push_back(Random());
  return values;
}

TEST(RandomTest, SeedingWithinOneHundredthRepeatsTheSequence) {
  SeedRandom();
  std::vector<int> first = Draws(20);
  SeedRandom();
  EXPECT_EQ(Draws(20), first);
}

TEST(RandomTest, ValuesCoverZeroTo32767) {
  SetRandomSeed(1234);
  std::vector<int> values = Draws(200000);
  std::set<int> distinct(values.begin(), values.end());
  EXPECT_EQ(*distinct.begin(), 0);
  EXPECT_EQ(*distinct.rbegin(), 32767);
  EXPECT_GT(distinct.size(), 32000u);
}

TEST(RandomTest, DifferentSeedsGiveDifferentSequences) {
  SetRandomSeed(1);
  std::vector<int> one = Draws(10);
  SetRandomSeed(2);
  EXPECT_NE(Draws(10), one);
}

}  // namespace
}  // namespace gfx_test
