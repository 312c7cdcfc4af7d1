// Whole games of Zov-A-Betical Order, played headless through key scripts:
// the player reads the four items off the screen, as a child would, works
// out their ABC order and picks.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "abcgame/game.h"
#include "tests/common/screen_image.h"
#include "tests/common/whole_game.h"

namespace abcgame {
namespace {

using test_common::GameCase;
using test_common::kScriptEnded;
using test_common::Outcome;
using test_common::ScoreFileBytes;
using test_common::ScratchFolder;
using test_common::ScreenImage;

// A run of the game with the shipped turns file beside it, or what
// `prepare` puts there.
class GameRun : public test_common::GameRun {
 public:
  explicit GameRun(const std::string& keys, const Prepare& prepare = LinkShippedTurns)
      : test_common::GameRun(GAME_PROGRAM, keys, 1, prepare) {}
  ScreenImage Shot(const std::string& name) const { return ScreenImage::FromFile(ShotFile(name)); }

 private:
  static void LinkShippedTurns(const ScratchFolder& folder) { folder.LinkData("abcorder.txt"); }
};

// The items of the left list, rows 11-17, and of the ABC order box.
struct Board {
  std::string items[kItems + 1];
  std::string order_box[kItems + 1];
};

Board ReadBoard(const ScreenImage& screen, int level) {
  Board board;
  for (int n = 1; n <= kItems; ++n) {
    board.items[n] = screen.Word(EntryRow(n), ItemColumn(level, Side::kLeft));
    board.order_box[n] = screen.Word(EntryRow(n), ItemColumn(level, Side::kRight));
  }
  return board;
}

// The keys of one try, as the pointer moves: each pick starts on entry 2 or
// the first open entry below it, Down passes over the entries that have left.
class Picker {
 public:
  std::string Pick(int entry) {
    int cursor = OpenFrom(2);
    std::string keys;
    while (cursor != entry) {
      cursor = OpenFrom(cursor + 1);
      keys += "<Down>";
    }
    return keys + "<Enter>";
  }
  void Leave(int entry) { gone_[entry] = true; }

 private:
  // The first open entry from `from` on, wrapping round.
  int OpenFrom(int from) {
    for (int e = from;; ++e) {
      const int entry = (e - 1) % kItems + 1;
      if (!gone_[entry]) return entry;
    }
  }
  bool gone_[kItems + 1] = {};
};

// Plays a game on the program: each turn it first runs the game up to the
// turn's board to read it, then adds the picks that give the outcome.
class Player {
 public:
  Player(int level, const std::string& opening) : level_(level), keys_(opening) {}

  const std::string& keys() const { return keys_; }
  const std::vector<Board>& boards() const { return boards_; }

  Board Look() {
    const std::string shot = "look" + std::to_string(++looks_);
    GameRun run(keys_ + "<shot " + shot + ">");
    EXPECT_EQ(run.result().status, kScriptEnded) << run.result().out << run.result().err;
    const ScreenImage screen = run.Shot(shot);
    EXPECT_TRUE(screen.Valid());
    return ReadBoard(screen, level_);
  }

  void PlayTurn(Outcome outcome) {
    const Board board = Look();
    ASSERT_EQ(TurnFault(level_, board.items), "") << "not a turn of level " << level_;
    boards_.push_back(board);
    int order[kItems + 1];
    AbcOrder(board.items, order);
    switch (outcome) {
      case Outcome::kRightFirst:
        keys_ += RightKeys(order);
        break;
      case Outcome::kRightSecond:
        keys_ += Picker().Pick(order[3]) + "y" + RightKeys(order);
        break;
      case Outcome::kWrongLater: {
        Picker picker;
        for (int k = 1; k <= 2; ++k) {
          keys_ += picker.Pick(order[k]);
          picker.Leave(order[k]);
        }
        keys_ += picker.Pick(order[4]) + "y" + RightKeys(order);
        break;
      }
      case Outcome::kWrongThenNo:
        keys_ += Picker().Pick(order[2]) + "n";
        break;
      case Outcome::kWrongTwice:
        keys_ += Picker().Pick(order[4]) + "Y" + Picker().Pick(order[2]);
        break;
    }
    keys_ += " ";  // the continue prompt
  }

 private:
  static std::string RightKeys(const int order[kItems + 1]) {
    Picker picker;
    std::string keys;
    for (int k = 1; k < kItems; ++k) {  // the fourth goes over by itself
      keys += picker.Pick(order[k]);
      picker.Leave(order[k]);
    }
    return keys;
  }

  int level_;
  std::string keys_;
  int looks_ = 0;
  std::vector<Board> boards_;
};

class WholeGame : public ::testing::TestWithParam<GameCase> {};

TEST_P(WholeGame, ClicksOnlyPlayTheSameGame) {
  const GameCase& game = GetParam();
  Player player(game.level, test_common::OpeningKeys(game));
  for (Outcome outcome : game.outcomes) player.PlayTurn(outcome);
  test_common::ExpectTheSameGameByClicks<GameRun>(player.keys(), test_common::Picks::kLeftLeaving);
}

TEST_P(WholeGame, ScoreFileHoldsThePointsAndThePossibleScore) {
  const GameCase& game = GetParam();
  Player player(game.level, test_common::OpeningKeys(game));
  test_common::PlayWholeGame<GameRun>(game, &player);

  // No turn comes twice in a game.
  std::set<std::vector<std::string>> turns;
  for (const Board& board : player.boards()) {
    std::vector<std::string> items(board.items + 1, board.items + kItems + 1);
    std::sort(items.begin(), items.end());
    EXPECT_TRUE(turns.insert(items).second) << items[0] << " " << items[1] << " comes twice";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, WholeGame,
    ::testing::Values(GameCase{1,
                               {Outcome::kRightFirst, Outcome::kRightSecond, Outcome::kWrongThenNo,
                                Outcome::kWrongTwice, Outcome::kWrongLater},
                               " 5 \r\n 15 \r\n"},
                      GameCase{2,
                               {Outcome::kWrongTwice, Outcome::kRightFirst, Outcome::kRightSecond,
                                Outcome::kWrongThenNo, Outcome::kWrongLater},
                               " 5 \r\n 15 \r\n"},
                      GameCase{3,
                               {Outcome::kRightFirst, Outcome::kWrongTwice, Outcome::kRightSecond,
                                Outcome::kRightFirst, Outcome::kWrongThenNo, Outcome::kRightFirst,
                                Outcome::kWrongLater, Outcome::kRightFirst, Outcome::kRightFirst,
                                Outcome::kRightSecond},
                               " 18 \r\n 30 \r\n"}),
    test_common::LevelName);

TEST(EscapeAtPrompt, AfterTheSecondWordCountsTwoWordsPlayed) {
  Player player(2, "n25");
  player.PlayTurn(Outcome::kRightFirst);
  player.PlayTurn(Outcome::kRightSecond);
  std::string keys = player.keys();
  keys.pop_back();  // Esc instead of SPACE at the prompt
  GameRun run(keys + "<Esc>");
  EXPECT_EQ(run.File("in.dat"), ScoreFileBytes(4, 6));
}

TEST(EscapeAtPrompt, InTheInstructionsCountsNothing) {
  GameRun run("y <Esc>");
  EXPECT_EQ(run.File("in.dat"), ScoreFileBytes(0, 0));
}

TEST(TurnBoard, OrderBoxFillsAsTheChildPicksAndTheLastGoesByItself) {
  Player player(3, "n32");
  const Board start = player.Look();
  int order[kItems + 1];
  AbcOrder(start.items, order);
  Picker picker;
  std::string keys = player.keys();
  for (int k = 1; k < kItems; ++k) {
    keys += picker.Pick(order[k]);
    // A shot waits for the next key, which after the third pick is the
    // continue prompt's.
    if (k < kItems - 1) keys += "<shot pick" + std::to_string(k) + ">";
    picker.Leave(order[k]);
  }
  GameRun run(keys + "<shot done>");
  for (int k = 1; k < kItems - 1; ++k) {
    const Board board = ReadBoard(run.Shot("pick" + std::to_string(k)), 3);
    for (int line = 1; line <= kItems; ++line) {
      EXPECT_EQ(board.order_box[line], line <= k ? start.items[order[line]] : "") << k;
      const bool left = std::find(order + 1, order + k + 1, line) != order + k + 1;
      EXPECT_EQ(board.items[line], left ? "" : start.items[line]) << k;
    }
  }
  const ScreenImage done = run.Shot("done");
  const Board last = ReadBoard(done, 3);
  for (int line = 1; line <= kItems; ++line) {
    EXPECT_EQ(last.order_box[line], start.items[order[line]]);
    EXPECT_EQ(last.items[line], "");
  }
  EXPECT_EQ(done.Row(4, 30, 33), "   3");
  // Green frames round the order box; the praise in the balloon.
  EXPECT_EQ(done.Pixel(218, 100), 1);
  EXPECT_EQ(done.Pixel(294, 100), 1);
  EXPECT_EQ(done.Pixel(256, 146), 1);
  int praised = 0;
  for (const char* praise :
       {"Great!", "Fantastic!", "Super!", "Nice going!", "Yes! Yes!", "That's great!"}) {
    const int length = static_cast<int>(std::string(praise).size());
    praised += done.Row(8, 21 - length / 2, 20 - length / 2 + length) == praise;
  }
  EXPECT_EQ(praised, 1) << done.Row(8);
}

TEST(TurnBoard, WrongPickIsFramedInRedAndNoShowsTheOrder) {
  Player player(1, "n12");
  const Board start = player.Look();
  int order[kItems + 1];
  AbcOrder(start.items, order);
  const int wrong = order[3];
  GameRun run(player.keys() + Picker().Pick(wrong) + "<shot wrong>n<shot answer>");
  const ScreenImage shown = run.Shot("wrong");
  ASSERT_TRUE(shown.Valid());
  EXPECT_EQ(shown.Row(7, 16, 25), "Try again?");  // a row clear of "(Y/N)"
  EXPECT_EQ(shown.Row(9, 19, 23), "(Y/N)");
  // The frame stands round the picked letter's cell inside the box: on the
  // green line under it and the one above (or the red band), two pixels
  // thick, touching no letter; the other lines stay green.
  const int y = 8 * (EntryRow(wrong) - 1);  // the letter's top pixel row
  for (int x : {28, 60, 100}) {
    EXPECT_EQ(shown.Pixel(x, y + 8), 2) << x;
    EXPECT_EQ(shown.Pixel(x, y + 9), 2) << x;
    EXPECT_EQ(shown.Pixel(x, wrong == 1 ? 75 : y - 8), 2) << x;
  }
  for (int row = y - 7; row <= y + 7; ++row) {
    EXPECT_EQ(shown.Pixel(29, row), 2) << row;
    EXPECT_EQ(shown.Pixel(99, row), 2) << row;
    EXPECT_EQ(shown.Pixel(27, row), 0) << row;  // nothing outside the box
    EXPECT_EQ(shown.Pixel(101, row), 0) << row;
  }
  for (int entry = 1; entry <= kItems; ++entry) {
    const int line = 16 * entry + 72;
    if (entry != wrong && entry + 1 != wrong && entry < kItems) {
      EXPECT_EQ(shown.Pixel(60, line), 1) << "the line under entry " << entry;
    }
  }
  EXPECT_EQ(ReadBoard(shown, 1).order_box[1], "");

  const ScreenImage answer = run.Shot("answer");
  const Board board = ReadBoard(answer, 1);
  for (int line = 1; line <= kItems; ++line) {
    EXPECT_EQ(board.order_box[line], start.items[order[line]]);
    EXPECT_EQ(board.items[line], start.items[line]);
  }
  // The left box keeps its right edge through "Try again?" (red where the
  // frame stays round the wrong pick).
  const bool framed_first = wrong == 1;
  EXPECT_EQ(answer.Pixel(100, 72), 2);
  EXPECT_EQ(answer.Pixel(100, 80), framed_first ? 2 : 3);
  EXPECT_EQ(answer.Pixel(100, 88), framed_first || wrong == 2 ? 2 : 1);
  EXPECT_EQ(answer.Row(7, 18, 24), "It goes");
  EXPECT_EQ(answer.Row(8, 16, 25), "like this!");
  EXPECT_EQ(answer.Row(4, 30, 33), "   0");
}

TEST(TurnBoard, TryAgainStartsWithTheSameFourItems) {
  Player player(2, "n22");
  const Board start = player.Look();
  int order[kItems + 1];
  AbcOrder(start.items, order);
  Picker picker;
  const std::string right = picker.Pick(order[1]);
  picker.Leave(order[1]);
  GameRun run(player.keys() + right + picker.Pick(order[3]) + "y<shot again>");
  const Board again = ReadBoard(run.Shot("again"), 2);
  for (int line = 1; line <= kItems; ++line) {
    EXPECT_EQ(again.items[line], start.items[line]);
    EXPECT_EQ(again.order_box[line], "");
  }
}

// Rows 7-21 of the two pages, columns 1-28 (the figure stands to the right).
const char* const kPageOne[] = {"Help me put letters and",
                                "words in ABC order.",
                                "",
                                "Use the arrow keys to move",
                                "the pointer. Press ENTER to",
                                "pick.",
                                "",
                                "Pick the one that comes",
                                "first in ABC order. It goes",
                                "into the box on the right.",
                                "",
                                "Then pick the next one, and",
                                "the next.",
                                "",
                                ""};
const char* const kPageTwo[] = {"If all your picks are",
                                "right, you get 3 points. If",
                                "you need a second try, you",
                                "get 1 point.",
                                "",
                                "Level 1 has letters. In",
                                "Level 2, look at the first",
                                "letter of each word.",
                                "",
                                "In Level 3, the words start",
                                "with the same letter. Look",
                                "at the next letter!",
                                "",
                                "",
                                ""};

TEST(Opening, TitleInstructionsAndLevelsReadAsWritten) {
  GameRun run("<shot title>y<shot page1> <shot page2> <shot back>n<shot levels>1<shot count>");
  const ScreenImage title = run.Shot("title");
  ASSERT_TRUE(title.Valid());
  EXPECT_EQ(title.Row(3, 2, 26), "   Zov-A-Betical Order");
  EXPECT_EQ(title.Row(8), " Do you want instructions (Y/N)");
  const ScreenImage page1 = run.Shot("page1");
  const ScreenImage page2 = run.Shot("page2");
  ASSERT_TRUE(page1.Valid() && page2.Valid());
  EXPECT_EQ(page1.Row(3, 3, 25), "I N S T R U C T I O N S");
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(page1.Row(7 + i, 1, 28), kPageOne[i]) << "page 1 row " << 7 + i;
    EXPECT_EQ(page2.Row(7 + i, 1, 28), kPageTwo[i]) << "page 2 row " << 7 + i;
  }
  EXPECT_EQ(run.Shot("back").Row(3, 2, 26), "   Zov-A-Betical Order");
  const ScreenImage levels = run.Shot("levels");
  EXPECT_EQ(levels.Row(8), " OK, Anna, let's get started!");
  EXPECT_EQ(levels.Row(14), "   Level 1. Letters");
  EXPECT_EQ(levels.Row(15), "   Level 2. First letters");
  EXPECT_EQ(levels.Row(16), "   Level 3. Second letters");
  // Level 1 has letters, so it counts turns; the other levels count words.
  EXPECT_EQ(run.Shot("count").Row(20, 1, 25), " How many turns? (2-10)");
  EXPECT_EQ(GameRun("n2<shot count>").Shot("count").Row(20, 1, 25), " How many words? (2-10)");
}

TEST(TurnsFile, MissingWrongOrNoFileStopsWithAReportAndNoScore) {
  const struct {
    const char* name;
    GameRun::Prepare prepare;
    const char* report;
  } cases[] = {
      {"faulty",
       [](const ScratchFolder& folder) { folder.Write("ABCORDER.TXT", "level 1\nA B C\n"); },
       "Error: ABCORDER.TXT, line 2: a turn has four letters or words\n"},
      {"missing", [](const ScratchFolder&) {}, "Error: cannot read ABCORDER.TXT\n"},
      // Read without waiting for a writer that never comes.
      {"a FIFO",
       [](const ScratchFolder& folder) {
         ASSERT_EQ(mkfifo(folder.File("abcorder.txt").c_str(), 0600), 0);
       },
       "Error: cannot read ABCORDER.TXT: a FIFO, not a regular file\n"},
  };
  for (const auto& c : cases) {
    GameRun run("n12", c.prepare);
    EXPECT_EQ(run.result().status, 1) << c.name;
    EXPECT_EQ(run.result().out, c.report) << c.name;
    EXPECT_FALSE(run.Exists("in.dat")) << c.name;
  }
}

}  // namespace
}  // namespace abcgame
