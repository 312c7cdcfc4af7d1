// The four-colour screen services against hand-worked pixels.
#include "platform/screen4.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/font8x8.h"
#include "platform/machine.h"
#include "platform/video.h"
#include "platform/video_memory.h"

namespace s4 = vpc::screen4;

namespace {

// The virtual PC headless, its sound log in a file of this process, so that
// the bell can be heard.
std::string g_sound_log;

class HeadlessPc : public ::testing::Environment {
 public:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's log.
    g_sound_log = "/tmp/screen4-sound-" + std::to_string(getpid()) + ".log";
    // The environment has to be set before Start runs. WORDSKILLS_KEYS is removed so that a value
    // inherited from the shell has no part in the tests.
    setenv("WORDSKILLS_VIDEO", "headless", 1);
    setenv("WORDSKILLS_SOUND_LOG", g_sound_log.c_str(), 1);
    unsetenv("WORDSKILLS_KEYS");
    char name[] = "screen4_test";
    char* argv[] = {name, nullptr};
    vpc::Start(1, argv);
  }
  void TearDown() override { std::remove(g_sound_log.c_str()); }
};

// Initialised before main runs, so the environment is registered before the tests start.
// GoogleTest takes ownership of the object and deletes it.
const auto* const kHeadlessPc = ::testing::AddGlobalTestEnvironment(new HeadlessPc);

// Counts the log lines of an 800 Hz tone of 250 ms. The log is read from its start on every call,
// so a test has to compare the counts before and after; a log that can't be opened counts as 0.
int BeepsHeard() {
  std::ifstream log(g_sound_log);
  int beeps = 0;
  for (std::string line; std::getline(log, line);) {
    beeps += line.find(" 800.00 250") != std::string::npos;
  }
  return beeps;
}

// Bytes of the display memory that hold no screen row (the end of each of
// the two 8,000-byte row fields).
constexpr int kFieldBytes = 8000;
constexpr int kOddField = vpc::kOddRowsOffset;

// Display memory and cursor are shared by the whole process, so each test starts from a blank
// screen with the cursor at row 1, column 1.
class Screen4Test : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(vpc::VideoMemory(), 0, vpc::kVideoMemorySize);
    s4::Locate(1, 1);
  }

  // Copies the whole display memory, so a comparison also notices changes in bytes that no pixel
  // shows.
  static std::vector<uint8_t> Snapshot() {
    return {vpc::VideoMemory(), vpc::VideoMemory() + vpc::kVideoMemorySize};
  }

  static int CountColour(int colour) {
    int n = 0;
    for (int y = 0; y < vpc::kScreenHeight; ++y) {
      for (int x = 0; x < vpc::kScreenWidth; ++x) n += s4::GetPixel(x, y) == colour;
    }
    return n;
  }

  // A busy, irregular picture so that every bit position is exercised.
  static void Scribble() {
    // The x * y term changes the pattern from row to row: row 0 runs 0, 3, 2, 1, while row 1 is 1
    // throughout.
    for (int y = 0; y < vpc::kScreenHeight; ++y) {
      for (int x = 0; x < vpc::kScreenWidth; ++x) s4::SetPixel(x, y, (x * 7 + y * 13 + x * y) % 4);
    }
  }
};

TEST_F(Screen4Test, PixelLandsInTheInterlacedLayout) {
  s4::SetPixel(0, 0, 3);  // leftmost pixel: bits 7-6 of byte 0
  s4::SetPixel(7, 1, 2);  // odd row: second field, byte 1, bits 1-0
  s4::SetPixel(319, 199, 1);
  EXPECT_EQ(vpc::VideoMemory()[0], 0xC0);
  EXPECT_EQ(vpc::VideoMemory()[kOddField + 1], 0x02);
  // Row 199 is the last of the 100 odd rows, index 99 in its field. Pixel 319 is the last of its
  // byte, so colour 1 sits in the lowest bits.
  EXPECT_EQ(vpc::VideoMemory()[kOddField + 80 * 99 + 79], 0x01);
  EXPECT_EQ(s4::GetPixel(7, 1), 2);
}

TEST_F(Screen4Test, OutlineBoxHasItsCornersAndAHollowInside) {
  s4::Box(30, 40, 10, 20, 2);
  for (auto [x, y] : {std::pair{10, 20}, {30, 20}, {10, 40}, {30, 40}, {20, 20}, {10, 30}}) {
    EXPECT_EQ(s4::GetPixel(x, y), 2) << x << "," << y;
  }
  for (auto [x, y] : {std::pair{11, 21}, {29, 39}, {9, 20}, {31, 40}, {10, 19}, {20, 41}}) {
    EXPECT_EQ(s4::GetPixel(x, y), 0) << x << "," << y;
  }
  // Four sides of 21 pixels share four corners: 84 - 4 = 80.
  EXPECT_EQ(CountColour(2), 4 * 20);
}

TEST_F(Screen4Test, FilledBoxTakesCornersInEitherOrder) {
  s4::FilledBox(292, 70, 220, 74, 2);
  // Both ends count: 292 - 220 + 1 = 73 columns and 74 - 70 + 1 = 5 rows.
  EXPECT_EQ(CountColour(2), 73 * 5);
  EXPECT_EQ(s4::GetPixel(220, 70), 2);
  EXPECT_EQ(s4::GetPixel(292, 74), 2);
  EXPECT_EQ(s4::GetPixel(293, 74), 0);
  EXPECT_EQ(s4::GetPixel(220, 75), 0);
}

TEST_F(Screen4Test, LineIncludesBothEnds) {
  s4::Line(128, 70, 138, 83, 3);
  EXPECT_EQ(s4::GetPixel(128, 70), 3);
  EXPECT_EQ(s4::GetPixel(138, 83), 3);
  EXPECT_EQ(CountColour(3), 14);  // one pixel per row of the steeper axis
}

TEST_F(Screen4Test, EllipseReachesItsRadiiAndNoFurther) {
  s4::Ellipse(160, 57, 55, 3, 0.3);  // 55 across, 16.5 up and down
  EXPECT_EQ(s4::GetPixel(215, 57), 3);
  EXPECT_EQ(s4::GetPixel(105, 57), 3);
  // The vertical radius of 16.5 rounds to 17, so the curve touches rows 57 - 17 = 40 and 57 + 17 =
  // 74.
  EXPECT_EQ(s4::GetPixel(160, 40), 3);
  EXPECT_EQ(s4::GetPixel(160, 74), 3);
  for (int y = 0; y < vpc::kScreenHeight; ++y) {
    for (int x = 0; x < vpc::kScreenWidth; ++x) {
      if (x < 105 || x > 215 || y < 40 || y > 74) {
        ASSERT_EQ(s4::GetPixel(x, y), 0) << x << "," << y;
      }
    }
  }
  // The centre stays blank, as only the outline is drawn.
  EXPECT_EQ(s4::GetPixel(160, 57), 0);
}

TEST_F(Screen4Test, AspectAboveOneShrinksTheHorizontalRadius) {
  // The horizontal radius is 40 / 2 = 20 and the vertical one stays 40.
  s4::Ellipse(100, 100, 40, 1, 2.0);
  EXPECT_EQ(s4::GetPixel(120, 100), 1);
  EXPECT_EQ(s4::GetPixel(100, 60), 1);
  EXPECT_EQ(s4::GetPixel(121, 100), 0);
}

TEST_F(Screen4Test, PaintFillsTheBalloonAndStopsAtItsBorder) {
  s4::Ellipse(160, 57, 55, 3, 0.3);
  // Paint and border share colour 3 here, so the fill must not take its own pixels for the edge.
  s4::Paint(160, 60, 3, 3);
  EXPECT_EQ(s4::GetPixel(160, 57), 3);
  EXPECT_EQ(s4::GetPixel(110, 57), 3);
  // One pixel beyond the left end at 105; the next check is one row above the top at 40.
  EXPECT_EQ(s4::GetPixel(104, 57), 0);
  EXPECT_EQ(s4::GetPixel(160, 39), 0);
  EXPECT_EQ(s4::GetPixel(0, 0), 0);
}

TEST_F(Screen4Test, PaintLeaksThroughNoDiagonalGap) {
  // A diamond of diagonal lines: its border pixels touch only at corners.
  s4::Line(100, 50, 150, 100, 3);
  s4::Line(150, 100, 100, 150, 3);
  s4::Line(100, 150, 50, 100, 3);
  s4::Line(50, 100, 100, 50, 3);
  s4::Paint(100, 100, 2, 3);
  EXPECT_EQ(s4::GetPixel(100, 100), 2);
  // The only inner pixel of the top row, reached from the one below it.
  EXPECT_EQ(s4::GetPixel(100, 51), 2);
  EXPECT_EQ(s4::GetPixel(130, 60), 0);  // just outside the upper right side
  EXPECT_EQ(s4::GetPixel(0, 0), 0);
  // Inside rows: 1, 3, ..., 99, ..., 3, 1 pixels.
  EXPECT_EQ(CountColour(2), 49 * 49 + 50 * 50);
}

TEST_F(Screen4Test, PaintOverOtherColoursKeepsGoing) {
  s4::Box(10, 10, 40, 40, 3);
  s4::FilledBox(20, 20, 25, 25, 1);  // an island that is not the border
  s4::Paint(12, 12, 2, 3);
  // The inside of the box runs from 11 to 39 both ways, 29 pixels, and the island is painted over
  // with the rest.
  EXPECT_EQ(CountColour(2), 29 * 29);
  s4::Paint(12, 12, 3, 3);  // painting in the border colour closes the box
  // The 841 inner pixels join the 120 of the outline: 961, or 31 * 31.
  EXPECT_EQ(CountColour(3), 31 * 31);
}

TEST_F(Screen4Test, SpriteSizes) {
  // Bytes per row are 13, 14 and 80. The second case has 14 * 51 = 714 bytes, so 357 words and 2
  // of header; the third has 1840 bytes, so 920 and 2.
  EXPECT_EQ(s4::SpriteWords(51, 51), 334);
  EXPECT_EQ(s4::SpriteWords(55, 51), 359);
  EXPECT_EQ(s4::SpriteWords(320, 23), 922);
}

TEST_F(Screen4Test, CaptureLaysBytesLowFirst) {
  // Pixels 19 and 20 of row 4 of a 51-pixel-wide capture at (25, 18).
  s4::SetPixel(25 + 19, 18 + 4, 2);
  s4::SetPixel(25 + 20, 18 + 4, 2);
  // Filled with ones, so the test fails if Capture leaves any old bits in the buffer.
  std::vector<uint16_t> image(334, 0xFFFF);
  // The corners are given bottom right first, and the image must still start at (25, 18).
  s4::Capture(75, 68, 25, 18, image.data());
  EXPECT_EQ(image[0], 102);
  EXPECT_EQ(image[1], 51);
  // Row 4 starts at byte 4 * 13 = 52. Pixel 19 is the last of byte 56 and gives 0x02; pixel 20 is
  // the first of byte 57 and gives 0x80. Bytes 56 and 57 are the low and high halves of word 2 +
  // 28 = 30.
  EXPECT_EQ(image[30], 0x8002);
  int nonzero = 0;
  for (size_t i = 2; i < image.size(); ++i) nonzero += image[i] != 0;
  EXPECT_EQ(nonzero, 1);
}

// Left column of the captured area, then the top left corner at which it is put back.
struct PutCase {
  int from_x;
  int to_x;
  int to_y;
};

class PutTest : public Screen4Test, public ::testing::WithParamInterface<PutCase> {};

TEST_P(PutTest, CaptureThenCopyGivesTheSamePixels) {
  const PutCase c = GetParam();
  Scribble();
  std::vector<uint16_t> image(s4::SpriteWords(51, 23));
  s4::Capture(c.from_x, 30, c.from_x + 50, 52, image.data());
  // The expected pixels are read one by one from the screen before it is cleared, in the same row
  // order in which they are compared below.
  std::vector<int> before;
  for (int y = 30; y <= 52; ++y) {
    for (int x = c.from_x; x <= c.from_x + 50; ++x) before.push_back(s4::GetPixel(x, y));
  }
  std::memset(vpc::VideoMemory(), 0, vpc::kVideoMemorySize);
  s4::Put(c.to_x, c.to_y, image.data(), s4::PutAction::kCopy);
  size_t i = 0;
  for (int y = 0; y < 23; ++y) {
    for (int x = 0; x < 51; ++x) ASSERT_EQ(s4::GetPixel(c.to_x + x, c.to_y + y), before[i++]);
  }
  // The columns just left and right of the image must stay blank. Where one falls off the screen,
  // as at -1 or 320, GetPixel gives 0 and the check holds by itself.
  EXPECT_EQ(s4::GetPixel(c.to_x - 1, c.to_y), 0);
  EXPECT_EQ(s4::GetPixel(c.to_x + 51, c.to_y), 0);
}

TEST_P(PutTest, XorTwiceRestoresAndInvertComplements) {
  const PutCase c = GetParam();
  Scribble();
  std::vector<uint16_t> image(s4::SpriteWords(51, 23));
  s4::Capture(c.from_x, 30, c.from_x + 50, 52, image.data());
  for (int y = 0; y < vpc::kScreenHeight; ++y) {
    // A background unlike the scribble, so that XOR has varied pixels to restore.
    for (int x = 0; x < vpc::kScreenWidth; ++x) s4::SetPixel(x, y, (x / 3 + y) % 4);
  }
  const auto screen = Snapshot();
  s4::Put(c.to_x, c.to_y, image.data(), s4::PutAction::kXor);
  // Shows that the first XOR changed something; without it a Put that did nothing would pass the
  // next check.
  EXPECT_NE(Snapshot(), screen);
  s4::Put(c.to_x, c.to_y, image.data(), s4::PutAction::kXor);
  EXPECT_EQ(Snapshot(), screen);

  s4::Put(c.to_x, c.to_y, image.data(), s4::PutAction::kInvert);
  std::vector<uint16_t> inverted(image.size());
  s4::Capture(c.to_x, c.to_y, c.to_x + 50, c.to_y + 22, inverted.data());
  // For v = 1 the invert left 2, and 2 xor 1 = 3; the other values of v give 3 as well.
  s4::Put(c.to_x, c.to_y, image.data(), s4::PutAction::kXor);  // 3 - v xor v = 3
  for (int y = 0; y < 23; ++y) {
    for (int x = 0; x < 51; ++x) ASSERT_EQ(s4::GetPixel(c.to_x + x, c.to_y + y), 3);
  }
}

// The columns differ in their place within a byte: 25 is 1 modulo 4 and its target 130 is 2. The
// last case ends exactly in the bottom right corner, at 269 + 50 = 319 and 177 + 22 = 199.
INSTANTIATE_TEST_SUITE_P(AnyPixelColumn, PutTest,
                         ::testing::Values(PutCase{0, 0, 0}, PutCase{13, 13, 30},
                                           PutCase{25, 130, 78}, PutCase{40, 221, 101},
                                           PutCase{102, 269, 177}),
                         [](const ::testing::TestParamInfo<PutCase>& info) {
                           const PutCase& c = info.param;
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the coordinates here must not be negative.
                           return "From" + std::to_string(c.from_x) + "_To" +
                                  std::to_string(c.to_x) + "_" + std::to_string(c.to_y);
                         });

TEST_F(Screen4Test, NothingIsWrittenOutsideTheScreen) {
  std::memset(vpc::VideoMemory(), 0, vpc::kVideoMemorySize);
  std::vector<uint16_t> image(s4::SpriteWords(51, 51));
  s4::FilledBox(0, 0, 50, 50, 3);
  s4::Capture(0, 0, 50, 50, image.data());
  s4::FilledBox(-100, -100, 500, 500, 3);
  s4::Line(-50, -40, 400, 260, 1);
  s4::Box(-5, -5, 330, 210, 2);
  s4::Ellipse(300, 190, 120, 1, 0.5);
  s4::SetPixel(320, 0, 3);
  s4::SetPixel(-1, 5, 3);
  s4::SetPixel(0, 200, 3);
  s4::Put(290, 180, image.data(), s4::PutAction::kCopy);
  s4::Put(-20, -20, image.data(), s4::PutAction::kXor);
  s4::Paint(160, 100, 2, 0);
  // A write past the end of a row field would land in the bytes between the fields or after the
  // second one, so both stretches must still be 0.
  for (int i = kFieldBytes; i < kOddField; ++i) ASSERT_EQ(vpc::VideoMemory()[i], 0) << i;
  for (int i = kOddField + kFieldBytes; i < vpc::kVideoMemorySize; ++i) {
    ASSERT_EQ(vpc::VideoMemory()[i], 0) << i;
  }
  EXPECT_EQ(s4::GetPixel(-1, 0), 0);
  EXPECT_EQ(s4::GetPixel(0, 200), 0);
}

TEST_F(Screen4Test, PrintDrawsWholeCellsInColourThreeOnZero) {
  // Colour 2 behind the text shows that Print also overwrites the unlit pixels of a cell.
  s4::FilledBox(0, 0, 319, 31, 2);
  s4::Locate(3, 5);
  s4::Print("Ab", false);
  EXPECT_EQ(s4::CursorRow(), 3);
  EXPECT_EQ(s4::CursorColumn(), 7);
  const uint8_t* glyph = vpc::Glyph('A');
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) {
      const int expected = (glyph[r] >> (7 - c)) & 1 ? 3 : 0;
      // Row 3, column 5 starts at x = 4 * 8 = 32 and y = 2 * 8 = 16.
      ASSERT_EQ(s4::GetPixel(32 + c, 16 + r), expected) << r << "," << c;
    }
  }
  // The two cells cover x from 32 to 47, so these checks lie just left, right and above.
  EXPECT_EQ(s4::GetPixel(31, 16), 2);  // the neighbouring cells stay
  EXPECT_EQ(s4::GetPixel(48, 16), 2);
  EXPECT_EQ(s4::GetPixel(32, 15), 2);
}

TEST_F(Screen4Test, PrintEndsTheLineOrWrapsPastColumnForty) {
  s4::Locate(8, 2);
  s4::Print("OK, ", false);
  s4::Print("Ann", true);
  EXPECT_EQ(s4::CursorRow(), 9);
  EXPECT_EQ(s4::CursorColumn(), 1);

  s4::Locate(1, 39);
  // The x and y take columns 39 and 40; the z wraps to row 2, column 1, and the cursor ends at
  // column 2.
  s4::Print("xyz", false);
  EXPECT_EQ(s4::CursorRow(), 2);
  EXPECT_EQ(s4::CursorColumn(), 2);
  bool z_drawn = false;
  for (int r = 8; r < 16; ++r) {
    for (int c = 0; c < 8; ++c) z_drawn |= s4::GetPixel(c, r) == 3;
  }
  EXPECT_TRUE(z_drawn);

  s4::Locate(5, 1);
  s4::Print(std::string(40, 'a'), true);  // a full row ends the line only once
  EXPECT_EQ(s4::CursorRow(), 6);
  EXPECT_EQ(s4::CursorColumn(), 1);
}

TEST_F(Screen4Test, BellBeepsAndTakesNoCell) {
  // The log grows over the whole run, so only the difference counts.
  const int before = BeepsHeard();
  s4::Locate(2, 3);
  s4::Print("\a", false);
  EXPECT_EQ(BeepsHeard(), before + 1);
  EXPECT_EQ(s4::CursorColumn(), 3);
  EXPECT_EQ(CountColour(3), 0);
  s4::Print("a\ab", false);  // the b goes into the cell next to the a
  EXPECT_EQ(BeepsHeard(), before + 2);
  EXPECT_EQ(s4::CursorColumn(), 5);
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) {
      const int b_pixel = (vpc::Glyph('b')[r] >> (7 - c)) & 1 ? 3 : 0;
      // The b belongs in row 2, column 4, so its pixels start at (24, 8).
      ASSERT_EQ(s4::GetPixel(24 + c, 8 + r), b_pixel) << r << "," << c;
    }
  }
}

}  // namespace
