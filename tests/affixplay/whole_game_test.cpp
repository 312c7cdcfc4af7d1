// Whole games of the affix game, played headless through key scripts: the
// player reads the lists off the screen, as a child would, and picks.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "affixgame/game.h"
#include "tests/common/screen_image.h"
#include "tests/common/whole_game.h"

namespace affixgame {
namespace {

using test_common::ScreenImage;

using test_common::GameCase;
using test_common::kScriptEnded;
using test_common::Outcome;
using test_common::PointsFor;
using test_common::ScoreFileBytes;

std::vector<std::string> ClockEnv(const std::string& clock_start) {
  if (clock_start.empty()) return {};
  return {"WORDSKILLS_CLOCK_START=" + clock_start};
}

// A run of the program with OUT.DAT from the launcher.
class GameRun : public test_common::GameRun {
 public:
  // `clock_start` (HH:MM:SS) picks the run's lists: the game seeds its
  // choices from the time of day.
  explicit GameRun(const std::string& keys, const std::string& clock_start = "")
      : test_common::GameRun(AFFIXGAME_BINARY, keys, 0, nullptr, ClockEnv(clock_start)) {}
  ScreenImage Shot(const std::string& name) const { return ScreenImage::FromFile(ShotFile(name)); }
};

// The two lists of a turn as the screen shows them, hyphens taken off.
struct ShownLists {
  std::string left[5];
  std::string right[5];
  std::string root;  // level 3: the given root on row 5
};

ShownLists ReadLists(const ScreenImage& screen, int level) {
  ShownLists lists;
  const int left_column = level == 1 ? 5 : 6;
  const int right_column = level == 2 ? 29 : 30;
  for (int n = 1; n <= 4; ++n) {
    std::string left = screen.Word(9 + 2 * n, left_column);
    std::string right = screen.Word(9 + 2 * n, right_column);
    if (level != 1 && !left.empty() && left.back() == '-') left.pop_back();
    if (level == 3 && !right.empty() && right.front() == '-') right.erase(0, 1);
    lists.left[n] = left;
    lists.right[n] = right;
  }
  if (level == 3) {
    const std::string row = screen.Row(5, 1, 28);
    lists.root = row.substr(
        row.find_first_not_of(' ') == std::string::npos ? row.size() : row.find_first_not_of(' '));
  }
  return lists;
}

// The keys that move the pointer from entry 2, where every pick starts,
// to `entry`, and pick it.
std::string PickKeys(int entry) {
  const char* moves[5] = {"", "<Up>", "", "<Down>", "<Down><Down>"};
  return std::string(moves[entry]) + "<Enter>";
}

// Plays a game on the program: each turn it first runs the game up to the
// turn's lists to read them, then adds the picks that give the outcome.
class Player {
 public:
  Player(int level, const std::string& opening, const std::string& clock_start = "")
      : level_(level), keys_(opening), clock_start_(clock_start) {
    RewindContent();
    LoadWordTables();
  }

  const std::string& keys() const { return keys_; }

  ShownLists Look() {
    const std::string shot = "look" + std::to_string(++looks_);
    GameRun run(keys_ + "<shot " + shot + ">", clock_start_);
    EXPECT_EQ(run.result().status, kScriptEnded) << run.result().err;
    const ScreenImage screen = run.Shot(shot);
    EXPECT_TRUE(screen.Valid());
    return ReadLists(screen, level_);
  }

  // Finds a pair of list entries that makes a word (right) or none (wrong).
  bool FindPair(const ShownLists& lists, bool right, int* left, int* right_entry) {
    for (int i = 1; i <= 4; ++i) {
      for (int j = 1; j <= 4; ++j) {
        if (!MakesWord(lists, i, j).empty() == right) {
          *left = i;
          *right_entry = j;
          return true;
        }
      }
    }
    return false;
  }

  std::string MakesWord(const ShownLists& lists, int i, int j) const {
    const int left = FirstLeftPartNumber(level_, lists.left[i]);
    const int right = LastRightPartNumber(level_, lists.right[j]);
    int entry = 0;
    if (level_ == 3) {
      int root = 0;
      for (int k = 1; k <= kWordEntries; ++k) {
        if (Roots3[k] == lists.root) root = k;
      }
      entry = FindTripleEntry(root, left, right);
    } else {
      entry = FindPairEntry(level_, left, right);
    }
    return entry == 0 ? "" : Words[entry][level_];
  }

  void AddPicks(const ShownLists& lists, bool right) {
    int i = 0;
    int j = 0;
    ASSERT_TRUE(FindPair(lists, right, &i, &j)) << "no such pair in the lists";
    keys_ += PickKeys(i) + PickKeys(j);
  }

  // Picks the entries that show these texts (as the lists show them, less
  // the level's hyphens, but "-ly" on level 1), then the continue prompt.
  void PickTexts(const std::string& left, const std::string& right) {
    const ShownLists lists = Look();
    int i = 0;
    int j = 0;
    for (int n = 1; n <= 4; ++n) {
      if (lists.left[n] == left) i = n;
      if (lists.right[n] == right) j = n;
    }
    ASSERT_TRUE(i != 0 && j != 0) << left << " and " << right << " are not both shown";
    keys_ += PickKeys(i) + PickKeys(j) + " ";
  }

  void PlayTurn(Outcome outcome) {
    const ShownLists lists = Look();
    for (int n = 1; n <= 4; ++n) {
      ASSERT_FALSE(lists.left[n].empty()) << "turn lists not readable";
      ASSERT_FALSE(lists.right[n].empty()) << "turn lists not readable";
    }
    switch (outcome) {
      case Outcome::kRightFirst:
        AddPicks(lists, true);
        break;
      case Outcome::kRightSecond:
      case Outcome::kWrongLater:  // a pair is judged at its second pick
        AddPicks(lists, false);
        keys_ += "y";
        AddPicks(lists, true);
        break;
      case Outcome::kWrongThenNo:
        AddPicks(lists, false);
        keys_ += "n";
        break;
      case Outcome::kWrongTwice:
        AddPicks(lists, false);
        keys_ += "Y";
        AddPicks(lists, false);
        break;
    }
    keys_ += " ";  // the continue prompt
  }

 private:
  int level_;
  std::string keys_;
  std::string clock_start_;
  int looks_ = 0;
};

class WholeGame : public ::testing::TestWithParam<GameCase> {};

TEST_P(WholeGame, ScoreFileHoldsThePointsAndThePossibleScore) {
  const GameCase& game = GetParam();
  Player player(game.level, test_common::OpeningKeys(game));
  test_common::PlayWholeGame<GameRun>(game, &player);
}

TEST_P(WholeGame, ClicksOnlyPlayTheSameGame) {
  const GameCase& game = GetParam();
  Player player(game.level, test_common::OpeningKeys(game));
  for (Outcome outcome : game.outcomes) player.PlayTurn(outcome);
  test_common::ExpectTheSameGameByClicks<GameRun>(player.keys(),
                                                  test_common::Picks::kLeftThenRight);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, WholeGame,
    ::testing::Values(GameCase{1,
                               {Outcome::kRightFirst, Outcome::kRightSecond, Outcome::kWrongThenNo,
                                Outcome::kWrongTwice},
                               " 4 \r\n 12 \r\n"},
                      GameCase{2, {Outcome::kRightSecond, Outcome::kRightFirst}, " 4 \r\n 6 \r\n"},
                      GameCase{3,
                               {Outcome::kRightFirst, Outcome::kWrongTwice, Outcome::kRightSecond},
                               " 4 \r\n 9 \r\n"}),
    test_common::LevelName);

TEST(EscapeAtPrompt, AfterTheFirstWordCountsOneWordPlayed) {
  Player player(1, "n13");
  player.PlayTurn(Outcome::kRightFirst);
  std::string keys = player.keys();
  keys.pop_back();  // Esc instead of SPACE at the prompt
  GameRun run(keys + "<Esc>");
  EXPECT_EQ(run.File("in.dat"), ScoreFileBytes(3, 3));
}

TEST(EscapeAtPrompt, InTheInstructionsCountsNothing) {
  GameRun run("y<Esc>");
  EXPECT_EQ(run.File("in.dat"), ScoreFileBytes(0, 0));
}

// Rows 7-21 of the two pages, columns 1-28 (the figure stands to the right).
const char* const kPageOne[] = {"Help me put prefixes and",
                                "suffixes with root words so",
                                "that I can increase my",
                                "vocabulary.",
                                "",
                                "Each list on the screen has",
                                "four prefixes, suffixes, or",
                                "root words.",
                                "",
                                "If you match one from each",
                                "list on the first try, you",
                                "get 3 points.",
                                "",
                                "If you try a second time,",
                                "you can earn 1 point."};
const char* const kPageTwo[] = {"With Level 1 you are to",
                                "match suffixes with the",
                                "root words; Level 2 deals",
                                "with prefixes and root",
                                "words.",
                                "",
                                "Level 3 gets a little",
                                "complicated.  You must",
                                "match a prefix AND a suffix",
                                "to the root that you are",
                                "given.",
                                "",
                                "You may find a dictionary",
                                "helpful, particularly with",
                                "Level 3."};

class Instructions : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The last key comes late enough for the second tune to play out.
    run_ = new GameRun("y<shot page1> <shot page2> <shot back><wait 500>1");
  }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }
  static GameRun* run_;
};
GameRun* Instructions::run_ = nullptr;

TEST_F(Instructions, PagesReadRowByRow) {
  const ScreenImage page1 = run_->Shot("page1");
  const ScreenImage page2 = run_->Shot("page2");
  ASSERT_TRUE(page1.Valid());
  ASSERT_TRUE(page2.Valid());
  EXPECT_EQ(page1.Row(3, 3, 25), "I N S T R U C T I O N S");
  EXPECT_EQ(page2.Row(3, 3, 25), "I N S T R U C T I O N S");
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(page1.Row(7 + i, 1, 28), kPageOne[i]) << "page 1 row " << 7 + i;
    EXPECT_EQ(page2.Row(7 + i, 1, 28), kPageTwo[i]) << "page 2 row " << 7 + i;
  }
  EXPECT_EQ(page1.Row(22, 1, 28), "");  // the banner strip starts below it
  EXPECT_EQ(page2.Row(22, 1, 28), "");
}

TEST_F(Instructions, FigureEndsBesideTheLastParagraphOfEachPage) {
  // The figure is red and yellow: some of it shows right of the text in the
  // rows of its last place, nothing where it stood before.
  auto figure_pixels = [](const ScreenImage& screen, int y1, int y2) {
    int count = 0;
    for (int y = y1; y <= y2; ++y) {
      for (int x = 229; x < 320; ++x) count += screen.Pixel(x, y) != 0;
    }
    return count;
  };
  const ScreenImage page1 = run_->Shot("page1");
  const ScreenImage page2 = run_->Shot("page2");
  EXPECT_GT(figure_pixels(page1, 130, 180), 0);
  EXPECT_EQ(figure_pixels(page1, 40, 129), 0);
  EXPECT_GT(figure_pixels(page2, 130, 176), 0);
  EXPECT_EQ(figure_pixels(page2, 50, 129), 0);
}

TEST_F(Instructions, TitleComesBackAfterThePages) {
  const ScreenImage back = run_->Shot("back");
  ASSERT_TRUE(back.Valid());
  EXPECT_EQ(back.Row(3, 2, 26), "   Prefixes & Suffixes");
  EXPECT_EQ(back.Pixel(5, 7), 1);
  EXPECT_EQ(back.Pixel(3, 29), 3);
}

TEST_F(Instructions, BannerIsDrawnOnceAndPutBackTheSame) {
  const ScreenImage first = run_->Shot("page1");
  const ScreenImage second = run_->Shot("page2");
  EXPECT_EQ(first.Pixel(11, 180), 1);
  EXPECT_EQ(first.Pixel(17, 180), 2);
  EXPECT_EQ(first.Pixel(0, 185), 3);
  EXPECT_EQ(first.Strip(0, 177, 319, 199), second.Strip(0, 177, 319, 199));
}

TEST_F(Instructions, PromptPlaysThreeRisingNotesInTheBackground) {
  std::istringstream log(run_->File("sound.log"));
  std::vector<std::pair<double, double>> notes;  // start ms, hz
  std::vector<long> lengths;
  long start = 0;
  double hz = 0;
  long length = 0;
  while (log >> start >> hz >> length) {
    if (hz == 800.0) continue;  // no beep is expected, but none counts here
    notes.emplace_back(start, hz);
    lengths.push_back(length);
  }
  ASSERT_EQ(notes.size(), 6u) << run_->File("sound.log");  // one tune a page
  const double tune[] = {233.08, 311.13, 415.30};
  for (int page = 0; page < 2; ++page) {
    for (int n = 0; n < 3; ++n) {
      EXPECT_NEAR(notes[3 * page + n].second, tune[n], 0.001);
      EXPECT_NEAR(lengths[3 * page + n], 58.3, 1.0);
    }
    EXPECT_NEAR(notes[3 * page + 1].first - notes[3 * page].first, 66.7, 1.0);
    EXPECT_NEAR(notes[3 * page + 2].first - notes[3 * page + 1].first, 66.7, 1.0);
  }
}

TEST(ContinuePromptKeys, OthersBeepOnceEachAndChangeNothing) {
  GameRun run("y<shot before>y<Enter><Up><F1><shot after><Esc>");
  const ScreenImage before = run.Shot("before");
  ASSERT_TRUE(before.Valid());
  EXPECT_EQ(run.Shot("after").Strip(0, 0, 319, 199), before.Strip(0, 0, 319, 199));
  std::istringstream log(run.File("sound.log"));
  std::string line;
  int beeps = 0;
  while (std::getline(log, line)) beeps += line.find(" 800.00 ") != std::string::npos;
  EXPECT_EQ(beeps, 4) << run.File("sound.log");
  EXPECT_EQ(run.File("in.dat"), ScoreFileBytes(0, 0));
}

TEST(ListSelection, AffixesShowTheirHyphensOnlyInTheLists) {
  GameRun prefixes("n22<shot lists><Enter><shot picked>");
  const ScreenImage lists = prefixes.Shot("lists");
  ASSERT_TRUE(lists.Valid());
  for (int n = 1; n <= 4; ++n) EXPECT_TRUE(lists.Word(9 + 2 * n, 6).ends_with('-')) << n;
  std::string second = lists.Word(13, 6);
  ASSERT_TRUE(second.ends_with('-'));
  second.pop_back();
  EXPECT_EQ(prefixes.Shot("picked").Word(20, 6), second);

  GameRun triple("n32<shot lists><Enter><shot picked>");
  const ScreenImage triple_lists = triple.Shot("lists");
  const ScreenImage triple_picked = triple.Shot("picked");
  ASSERT_TRUE(triple_lists.Valid() && triple_picked.Valid());
  for (int n = 1; n <= 4; ++n) {
    EXPECT_TRUE(triple_lists.Word(9 + 2 * n, 6).ends_with('-')) << n;
    EXPECT_TRUE(triple_lists.Word(9 + 2 * n, 30).starts_with('-')) << n;
  }
  // The root given on row 5 goes as soon as the prefix is picked.
  EXPECT_NE(triple_lists.Row(5, 1, 28), "");
  EXPECT_EQ(triple_picked.Row(5, 1, 28), "");
}

TEST(ListSelection, PointerWrapsAndLeavesNothingBehind) {
  // From entry 2: Up, Up wraps to entry 4; Down wraps back to entry 1; four
  // more Downs come round to entry 1 again.
  GameRun run(
      "n12<shot start><Up><Up><shot fourth><Down><shot first><Down><Down><Down><Down>"
      "<shot around>");
  const ScreenImage start = run.Shot("start");
  const ScreenImage fourth = run.Shot("fourth");
  const ScreenImage first = run.Shot("first");
  ASSERT_TRUE(start.Valid() && fourth.Valid() && first.Valid());
  EXPECT_EQ(start.Pixel(103, 133), 0);
  EXPECT_EQ(fourth.Pixel(103, 133), 3);  // the lowered stick's extra line
  EXPECT_EQ(fourth.Pixel(115, 128), 3);
  EXPECT_EQ(first.Pixel(103, 133), 0);
  EXPECT_NE(first.Strip(100, 60, 160, 150), start.Strip(100, 60, 160, 150));
  EXPECT_EQ(run.Shot("around").Strip(0, 0, 319, 199), first.Strip(0, 0, 319, 199));
}

TEST(ListSelection, OtherKeysAreDroppedWithoutABeep) {
  Player player(1, "n12");
  const ShownLists lists = player.Look();
  // Letters, Left, Right and Esc do nothing while a list is open; four
  // Downs come back to entry 2, which ENTER picks.
  GameRun run(player.keys() + "x7<Left><Right><Esc><Down><Down><Down><Down><Enter><shot picked>");
  const ScreenImage picked = run.Shot("picked");
  ASSERT_TRUE(picked.Valid());
  EXPECT_EQ(picked.Word(20, 6), lists.left[2]);
  EXPECT_EQ(run.File("sound.log").find(" 800.00 "), std::string::npos) << run.File("sound.log");
}

// Real words of the shown parts that the tables once refused count as right
// at the first try: a game whose first turn shows both parts (the clock
// start picks the lists), played as a child who finds that word would.
struct RealWordCase {
  const char* name;
  int level;
  const char* clock_start;
  const char* left;
  const char* right;
};

class RealWordOfTheShownParts : public ::testing::TestWithParam<RealWordCase> {};

TEST_P(RealWordOfTheShownParts, GetsTheRightAnswersPoints) {
  const RealWordCase& c = GetParam();
  const GameCase game{c.level, {Outcome::kRightFirst, Outcome::kRightFirst}, " 6 \r\n 6 \r\n"};
  Player player(c.level, test_common::OpeningKeys(game), c.clock_start);
  player.PickTexts(c.left, c.right);
  if (HasFatalFailure()) return;
  player.PlayTurn(Outcome::kRightFirst);
  GameRun run(player.keys(), c.clock_start);
  EXPECT_EQ(run.result().status, 0) << run.result().err;
  EXPECT_EQ(run.File("in.dat"), game.score_file) << player.keys();
}

INSTANTIATE_TEST_SUITE_P(Words, RealWordOfTheShownParts,
                         ::testing::Values(RealWordCase{"humanly", 1, "09:00:32", "human", "-ly"},
                                           RealWordCase{"disabled", 3, "09:03:30", "dis", "ed"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace affixgame
