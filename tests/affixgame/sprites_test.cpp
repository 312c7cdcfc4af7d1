// The nine poses as the game builds them from its content, against the
// drawings they come from.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "affixgame/game.h"
#include "platform/video.h"
#include "platform/video_memory.h"

namespace affixgame {
namespace {

namespace s4 = vpc::screen4;

struct Pose {
  const char* name;
  const uint16_t* image;
  int width;
  int last_word;  // the last word the image needs
};

// A 51-pixel row takes 13 bytes, so 51 rows take 663 bytes or 332 words; after the two header
// words the last index is 333. At 55 pixels a row takes 14 bytes, which gives 358.
const Pose kPoses[] = {
    {"pose1", PointRightLow, 51, 333},  {"pose2", PointRight, 51, 333},
    {"pose3", PointRightHigh, 51, 333}, {"pose4", PointLeftLow, 51, 333},
    {"pose5", PointLeft, 51, 333},      {"pose6", PointLeftHigh, 51, 333},
    {"pose7", ArmsOut, 55, 358},        {"pose8", ArmsUp, 55, 358},
    {"pose9", HandsOnHead, 55, 358},
};

std::vector<std::string> Drawing(const std::string& name) {
  std::ifstream in(std::string(AFFIXGAME_POSES_DIR) + "/" + name + ".txt");
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  return rows;
}

class SpritesTest : public ::testing::Test {
 protected:
  // The order matters: the sprite section follows the word tables in the content, so the tables
  // must be taken first. The images are loaded once and shared by the tests, which only read them.
  static void SetUpTestSuite() {
    std::memset(vpc::VideoMemory(), 0, vpc::kVideoMemorySize);
    RewindContent();
    LoadWordTables();
    LoadSprites();
  }
  // A put combines with what is already on the screen, so each test starts from black.
  void SetUp() override { std::memset(vpc::VideoMemory(), 0, vpc::kVideoMemorySize); }

  // Pixel (x, y) of an image, read through a put onto a blank screen.
  static int ImagePixel(const uint16_t* image, int x, int y) {
    // image[0] is the width in bits, two per pixel, rounded up here to whole bytes: 102 bits make
    // 13 bytes.
    const int bytes_per_row = (image[0] + 7) / 8;
    const int byte_index = y * bytes_per_row + x / 4;
    // Pixels start after the two header words, and the even byte is the low half of its word. For
    // pixel (19, 4) of a 51-wide pose the byte is 4 * 13 + 4 = 56, the low half of word 30.
    const int byte = (image[2 + byte_index / 2] >> (8 * (byte_index % 2))) & 0xFF;
    return (byte >> vpc::PixelShift(x)) & 3;
  }
};

TEST_F(SpritesTest, HeadersAndTheWordsLeftBlank) {
  for (const Pose& pose : kPoses) {
    SCOPED_TRACE(pose.name);
    EXPECT_EQ(pose.image[0], 2 * pose.width);
    EXPECT_EQ(pose.image[1], 51);
    EXPECT_EQ(s4::SpriteWords(pose.width, 51) - 1, pose.last_word);
  }
  // These words lie past the end of the stored part of the pose, as words 2 to 29 lie before it,
  // so they must read as zero after the load.
  for (int w = 304; w <= 333; ++w) EXPECT_EQ(PointRightLow[w], 0) << w;
  for (int w = 335; w <= 358; ++w) EXPECT_EQ(ArmsOut[w], 0) << w;
  for (int w = 2; w <= 29; ++w) EXPECT_EQ(PointRightLow[w], 0) << w;
}

TEST_F(SpritesTest, TheTopOfTheHeadOfPoseOne) {
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 51; ++x) ASSERT_EQ(ImagePixel(PointRightLow, x, y), 0);
  }
  for (int x = 0; x < 51; ++x) {
    EXPECT_EQ(ImagePixel(PointRightLow, x, 4), x == 19 || x == 20 ? 2 : 0) << x;
    const bool red = x == 14 || x == 15 || (x >= 18 && x <= 22);
    EXPECT_EQ(ImagePixel(PointRightLow, x, 5), red ? 2 : 0) << x;
  }
  // Red is 2, so the pair at x 19 and 20 straddles two bytes: 0x02 in the low half and 0x80 in the
  // high half.
  EXPECT_EQ(PointRightLow[30], 0x8002);
  EXPECT_EQ(PointRightLow[36], 2570);
  EXPECT_EQ(PointRightLow[37], 168);
}

TEST_F(SpritesTest, EveryPoseIsItsDrawingInBlackRedAndYellow) {
  for (const Pose& pose : kPoses) {
    SCOPED_TRACE(pose.name);
    const std::vector<std::string> rows = Drawing(pose.name);
    // Stops the test before the loops index a row that is not there.
    ASSERT_EQ(rows.size(), 51u);
    int red = 0;
    int yellow = 0;
    for (int y = 0; y < 51; ++y) {
      for (int x = 0; x < pose.width; ++x) {
        const int v = ImagePixel(pose.image, x, y);
        ASSERT_EQ(v, rows[y][x] == 'R' ? 2 : rows[y][x] == 'Y' ? 3 : 0) << x << "," << y;
        ASSERT_NE(v, 1);
        red += v == 2;
        yellow += v == 3;
      }
    }
    EXPECT_GT(red, 400);  // a figure, not a speck
    EXPECT_GT(yellow, 20);
  }
}

TEST_F(SpritesTest, PoseFourIsPoseOneMirroredOneRowLower) {
  for (int y = 0; y < 51; ++y) {
    for (int x = 0; x < 51; ++x) {
      // Column x comes from 50 - x, one row up: the red pixel (14, 5) of pose 1 appears at (36, 6)
      // here. Row 0 has no source row and must be black.
      const int expected = y == 0 ? 0 : ImagePixel(PointRightLow, 50 - x, y - 1);
      ASSERT_EQ(ImagePixel(PointLeftLow, x, y), expected) << x << "," << y;
    }
  }
}

TEST_F(SpritesTest, PutTwiceByXorLeavesTheScreenAsItWas) {
  for (int y = 0; y < vpc::kScreenHeight; ++y) {
    // The pattern uses all four colours, so the xor is tried against every background value.
    for (int x = 0; x < vpc::kScreenWidth; ++x) s4::SetPixel(x, y, (x + 2 * y) % 4);
  }
  // Comparing all of video memory also catches a put that writes outside the pose's rectangle.
  const std::vector<uint8_t> before(vpc::VideoMemory(), vpc::VideoMemory() + vpc::kVideoMemorySize);
  for (const Pose& pose : kPoses) {
    PutSprite(105, 70, pose.image);
    PutSprite(105, 70, pose.image);
  }
  EXPECT_EQ(std::memcmp(before.data(), vpc::VideoMemory(), before.size()), 0);
}

TEST_F(SpritesTest, PutOnBlackShowsThePoseAtAnyColumn) {
  // Column 221 is not a multiple of 4, so the image has to be shifted within its bytes.
  PutSprite(221, 90, PointLeftHigh);
  for (int y = 0; y < 51; ++y) {
    for (int x = 0; x < 51; ++x) {
      ASSERT_EQ(s4::GetPixel(221 + x, 90 + y), ImagePixel(PointLeftHigh, x, y));
    }
  }
  // Pixel 220 shares a screen byte with the pose's left edge and must stay black.
  EXPECT_EQ(s4::GetPixel(220, 100), 0);
}

}  // namespace
}  // namespace affixgame
