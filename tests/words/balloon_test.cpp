// Every text the games' balloon may show, drawn headless: each line's cells
// stand inside the balloon, with balloon on every side of them. The words
// are every entry of the affix game's tables and of Compound Words' file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "abcgame/game.h"
#include "affixgame/game.h"
#include "compoundgame/game.h"
#include "platform/screen4.h"
#include "tests/common/scratch_folder.h"
#include "tests/common/screen_image.h"

namespace {

namespace screen = vpc::screen4;
using test_common::ScreenImage;

struct Line {
  int row;
  std::string text;
};

struct Cells {
  int left, top, right, bottom;
  bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Where a balloon line's cells are: centred on column 21.
Cells CellsOf(const Line& line) {
  const int length = static_cast<int>(line.text.size());
  const int left = 8 * (21 - length / 2 - 1);
  const int top = 8 * (line.row - 1);
  return {left, top, left + 8 * length - 1, top + 7};
}

// What is wrong with the drawn balloon: a pixel beside, above or below a
// line's cells (and in no line's cells) that is not the balloon's yellow.
std::string Outside(const ScreenImage& shown, const std::vector<Line>& lines) {
  std::vector<Cells> cells;
  for (const Line& line : lines) cells.push_back(CellsOf(line));
  auto in_text = [&](int x, int y) {
    for (const Cells& c : cells) {
      if (c.Holds(x, y)) return true;
    }
    return false;
  };
  for (const Cells& c : cells) {
    std::vector<std::pair<int, int>> ring;
    for (int y = c.top; y <= c.bottom; ++y)
      ring.insert(ring.end(), {{c.left - 1, y}, {c.right + 1, y}});
    for (int x = c.left; x <= c.right; ++x)
      ring.insert(ring.end(), {{x, c.top - 1}, {x, c.bottom + 1}});
    for (const auto& [x, y] : ring) {
      if (!in_text(x, y) && shown.Pixel(x, y) != 3) {
        return "pixel " + std::to_string(x) + "," + std::to_string(y) + " is not in the balloon";
      }
    }
  }
  return "";
}

class Balloon : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    affixgame::RewindContent();
    affixgame::LoadWordTables();
    screen::Init();
    affixgame::LoadSprites();  // the figure ShowAnswer puts under the balloon
  }
  void SetUp() override { screen::ClearScreen(); }
  static void Expect(const std::vector<Line>& lines) {
    EXPECT_EQ(Outside(ScreenImage::FromVideoMemory(), lines), "")
        << lines.front().text << " / " << lines.back().text;
  }
};

TEST_F(Balloon, TheWordThatWasMeantFitsForEveryEntry) {
  std::vector<std::string> words;
  for (int level = 1; level <= gamekit::kLevels; ++level) {
    for (int k = 1; k <= affixgame::kTripleEntryCapacity; ++k) {
      if (!affixgame::Words[k][level].empty()) words.push_back(affixgame::Words[k][level]);
    }
  }
  std::string error;
  ASSERT_TRUE(compoundgame::ParseWords(
      test_common::ReadWhole(std::string(WORDSKILLS_DATA_DIR) + "/compound.txt"), &error))
      << error;
  for (int level = 1; level <= gamekit::kLevels; ++level) {
    for (int k = 1; k <= gamekit::kWordsPerLevel; ++k)
      words.push_back(compoundgame::Words[level][k].word);
  }
  for (const std::string& word : words) {
    screen::ClearScreen();
    gamekit::ShowAnswer(word);
    Expect({{7, "Try"}, {8, word + "!"}});
    EXPECT_TRUE(gamekit::FitsBalloon(word + "!", 8)) << word;
  }
}

TEST_F(Balloon, PraiseTryAgainAndTheRightOrderFit) {
  std::vector<std::string> praise;
  for (int i = 1; i <= gamekit::kPraiseCount; ++i) praise.push_back(gamekit::PraiseWords[i]);
  std::string error;
  ASSERT_TRUE(compoundgame::ParseWords(
      test_common::ReadWhole(std::string(WORDSKILLS_DATA_DIR) + "/compound.txt"), &error));
  for (int i = 1; i <= gamekit::kPraiseCount; ++i) praise.push_back(gamekit::PraiseWords[i]);
  ASSERT_TRUE(abcgame::ParseTurns(
      test_common::ReadWhole(std::string(WORDSKILLS_DATA_DIR) + "/abcorder.txt"), &error));
  for (int i = 1; i <= gamekit::kPraiseCount; ++i) praise.push_back(gamekit::PraiseWords[i]);
  for (const std::string& word : praise) {
    screen::ClearScreen();
    gamekit::ShowBalloon(word, 8);
    Expect({{8, word}});
  }
  screen::ClearScreen();
  gamekit::ShowBalloon("Try again?", 7, "(Y/N)", 9);
  Expect({{7, "Try again?"}, {9, "(Y/N)"}});
  screen::ClearScreen();
  gamekit::ShowBalloon("It goes", 7, "like this!", 8);
  Expect({{7, "It goes"}, {8, "like this!"}});
}

// The balloon grows only as far as the lists' headings on row 8 leave room.
TEST_F(Balloon, GrowsNoFurtherThanTheHeadings) {
  gamekit::ShowAnswer("contra-indicate");
  const ScreenImage shown = ScreenImage::FromVideoMemory();
  for (int y = 40; y <= 75; ++y) {
    for (int x = 0; x < 89; ++x) EXPECT_EQ(shown.Pixel(x, y), 0) << x << "," << y;
    for (int x = 232; x < 320; ++x) EXPECT_EQ(shown.Pixel(x, y), 0) << x << "," << y;
  }
  EXPECT_FALSE(gamekit::FitsBalloon("antidisestablishment!", 8));
}

}  // namespace
