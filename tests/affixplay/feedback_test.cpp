// Points and praise for a right pair, the picture of a wrong one.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "affixgame/game.h"
#include "platform/screen4.h"
#include "tests/common/screen_image.h"

namespace affixgame {
namespace {

namespace screen = vpc::screen4;
using test_common::ScreenImage;

class Feedback : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RewindContent();
    LoadWordTables();
    screen::Init();
    LoadSprites();  // captures blank rectangles, so before any drawing
  }
  void SetUp() override {
    screen::Init();
    LeftList[1] = "regulate";
    RightList[3] = "-tion";
    LeftPick = 1;
    RightPick = 3;
    Score = 0;
  }
};

TEST_F(Feedback, RightPairScoresThreeAtFirstTryAndOneAtSecond) {
  struct Case {
    int try_count;
    int points;
  };
  for (const Case c : {Case{0, 3}, Case{1, 1}}) {
    screen::ClearScreen();
    Score = 10;
    TryCount = c.try_count;
    ResultWord = "regulation";
    AwardPoints();
    EXPECT_EQ(Score, 10 + c.points);
    EXPECT_EQ(FrameColour, 1);
    const ScreenImage shown = ScreenImage::FromVideoMemory();
    EXPECT_EQ(shown.Row(4, 30, 33), c.points == 3 ? "  13" : "  11");
    // The word one column right of the plain centre, framed in green.
    EXPECT_EQ(shown.Word(20, 16), "regulation");
    EXPECT_EQ(shown.Cell(20, 15), '?');  // the frame's left edges
    EXPECT_EQ(shown.Pixel(8 * 16 - 14 + 1, 8 * 20 + 1 + 1), 1);
    // The slide has gone: row 21 holds only the frames' lower edges.
    EXPECT_EQ(shown.Row(21).find_first_not_of(" ?"), std::string::npos) << shown.Row(21);
  }
}

TEST_F(Feedback, EverySixPraiseWordsComeUp) {
  std::map<std::string, int> seen;
  for (int i = 0; i < 120; ++i) {
    screen::ClearScreen();
    TryCount = 0;
    ResultWord = "regulation";
    AwardPoints();
    // The balloon's curved ends read as '?'.
    std::string line = ScreenImage::FromVideoMemory().Row(8, 14, 27);
    line.erase(0, line.find_first_not_of(" ?"));
    line.erase(line.find_last_not_of(" ?") + 1);
    ++seen[line];
  }
  ASSERT_EQ(seen.size(), 6u);
  for (int k = 1; k <= kPraiseCount; ++k) EXPECT_GT(seen[PraiseWords[k]], 0) << PraiseWords[k];
}

TEST_F(Feedback, WrongPairShowsNoWord) {
  TryCount = 0;
  ResultWord = "wrong";
  FrameColour = 2;
  ShowAttempt();
  EXPECT_EQ(Score, 0);
  const ScreenImage shown = ScreenImage::FromVideoMemory();
  for (int row = 19; row <= 24; ++row) EXPECT_EQ(shown.Row(row), "") << row;
}

}  // namespace
}  // namespace affixgame
