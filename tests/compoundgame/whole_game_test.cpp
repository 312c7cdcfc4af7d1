// Whole games of Compound Words, played headless through key scripts: the
// player reads the card, the lists and the clue off the screen, as a child
// would, and picks.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compoundgame/game.h"
#include "tests/common/scratch_folder.h"
#include "tests/common/screen_image.h"
#include "tests/common/whole_game.h"

namespace compoundgame {
namespace {

using test_common::ScreenImage;

using test_common::GameCase;
using test_common::kScriptEnded;
using test_common::Outcome;

// The text columns where the words of the two lists begin; ReadTurn reads from them.
constexpr int kLeftColumn = 5;
constexpr int kRightColumn = 29;
constexpr int kMenuEntry = 2;

std::string ShippedWords() {
  return test_common::ReadWhole(std::string(WORDSKILLS_DATA_DIR) + "/compound.txt");
}

void CopyShippedWords(const test_common::ScratchFolder& folder) {
  folder.Write("compound.txt", ShippedWords());
}

// One run of the program with OUT.DAT from the launcher and the data file
// beside it, as the driver leaves them.
class GameRun : public test_common::GameRun {
 public:
  // The base constructor plays the whole script, so the program has already ended when the object
  // exists and its files can be read at once.
  explicit GameRun(const std::string& keys)
      : test_common::GameRun(GAME_PROGRAM, keys, kMenuEntry, CopyShippedWords) {}
  ScreenImage Shot(const std::string& name) const { return ScreenImage::FromFile(ShotFile(name)); }
};

// A turn as the screen shows it.
struct ShownTurn {
  // Entries are numbered 1 to 4 as on the screen; index 0 stays empty.
  std::string left[5];
  std::string right[5];
  std::string card;  // levels 1 and 2: the given word
  std::string clue;  // level 3
};

ShownTurn ReadTurn(const ScreenImage& screen, int level) {
  ShownTurn turn;
  for (int n = 1; n <= 4; ++n) {
    // The four entries stand on rows 11, 13, 15 and 17. In level 1 the given word's card takes the
    // left side and in level 2 the right, so that side has no list to read.
    if (level != 1) turn.left[n] = screen.Word(9 + 2 * n, kLeftColumn);
    if (level != 2) turn.right[n] = screen.Word(9 + 2 * n, kRightColumn);
  }
  // The card's word stands in the middle of its box.
  auto card = [&](int first_column, int last_column) {
    // Row has already dropped the trailing blanks, so cutting the leading ones leaves the bare
    // word.
    const std::string row = screen.Row(14, first_column, last_column);
    const size_t start = row.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : row.substr(start);
  };
  if (level == 1) turn.card = card(5, 12);
  if (level == 2) turn.card = card(29, 36);
  if (level == 3) {
    // A long clue runs on to the next row. The two parts are joined with one blank because
    // TurnWord compares the result with the whole clue of the word list.
    turn.clue = screen.Row(4, 2, 28);
    const std::string more = screen.Row(5, 2, 28);
    if (!more.empty()) turn.clue += " " + more;
  }
  return turn;
}

// The word of the level that the shown turn asks for; null when none fits.
const CompoundWord* TurnWord(const ShownTurn& turn, int level) {
  // Words has to be filled by ParseWords first, and its words count from 1. The result points into
  // that table and the first match wins. Levels 1 and 2 compare the given half, since the other
  // half is what the player must find.
  for (int k = 1; k <= kWordsPerLevel; ++k) {
    const CompoundWord& word = Words[level][k];
    if ((level == 1 && word.first == turn.card) || (level == 2 && word.second == turn.card) ||
        (level == 3 && word.clue == turn.clue)) {
      return &word;
    }
  }
  return nullptr;
}

// From entry 2, where every pick starts, to `entry`, and ENTER.
std::string PickKeys(int entry) {
  // Index 0 is only a filler: it would press ENTER on entry 2, so callers must make sure that Find
  // did not return 0.
  const char* moves[5] = {"", "<Up>", "", "<Down>", "<Down><Down>"};
  return std::string(moves[entry]) + "<Enter>";
}

int Find(const std::string* list, const std::string& text) {
  for (int n = 1; n <= 4; ++n) {
    if (list[n] == text) return n;
  }
  return 0;
}

// Plays a game by replaying it. The program runs through a fixed script and cannot be asked
// anything midway, so for each turn Look starts the game afresh with the keys so far, reads the
// screen, and PlayTurn adds the keys that answer it. This works only while the same keys lead to
// the same turns on every run.
class Player {
 public:
  Player(int level, const std::string& opening) : level_(level), keys_(opening) {
    std::string error;
    // Fills the Words table of the test process, which TurnWord searches; the game runs in a
    // process of its own and loads its own copy.
    EXPECT_TRUE(ParseWords(ShippedWords(), &error)) << error;
  }
  const std::string& keys() const { return keys_; }

  ShownTurn Look() {
    const std::string shot = "look" + std::to_string(++looks_);
    // The shot is added to a copy of the keys, so keys_ stays a clean script of the game. The
    // script runs out right after the shot, hence the status kScriptEnded instead of 0.
    GameRun run(keys_ + "<shot " + shot + ">");
    EXPECT_EQ(run.result().status, kScriptEnded) << run.result().err;
    return ReadTurn(run.Shot(shot), level_);
  }

  // The keys of one try: the right picks, or with the first (or only) pick
  // wrong, or in level 3 with the second pick wrong.
  enum class Try { kRight, kFirstWrong, kSecondWrong };
  std::string Picks(const ShownTurn& turn, const CompoundWord& word, Try how) const {
    // In level 1 the left list was not read and this is 0, just as `second` is in level 2; the
    // returns below leave the unused one out.
    const int first = Find(turn.left, word.first);
    const int second = Find(turn.right, word.second);
    const bool first_wrong = how == Try::kFirstWrong;
    // The wrong pick is the next entry, going round from 4 to 1, so it differs from the right one
    // for entries 1 to 4. Level 1 has a single pick, and anything but kRight makes it wrong.
    if (level_ == 1) return PickKeys(how == Try::kRight ? second : second % 4 + 1);
    const std::string left_keys = PickKeys(first_wrong ? first % 4 + 1 : first);
    // Only kFirstWrong spoils the pick in level 2; kSecondWrong would give the right keys, which
    // is why PlayTurn asks for it in level 3 alone.
    if (level_ == 2) return left_keys;
    // With the right words at left entry 1 and right entry 4, kRight gives
    // "<Up><Enter><Down><Down><Enter>" and kSecondWrong gives "<Up><Enter><Up><Enter>".
    return left_keys + PickKeys(how == Try::kSecondWrong ? second % 4 + 1 : second);
  }

  void PlayTurn(Outcome outcome) {
    const ShownTurn turn = Look();
    const CompoundWord* word = TurnWord(turn, level_);
    // A failed ASSERT leaves only this method, before any key is added; the caller has to look at
    // HasFatalFailure to stop the game.
    ASSERT_NE(word, nullptr) << "the turn's word is not readable: card \"" << turn.card
                             << "\", clue \"" << turn.clue << "\"";
    // Checks just the lists that the level shows. A word that is not in its list would come back
    // as 0 and silently turn into a pick of entry 2.
    if (level_ != 1) {
      ASSERT_NE(Find(turn.left, word->first), 0) << word->word;
    }
    if (level_ != 2) {
      ASSERT_NE(Find(turn.right, word->second), 0) << word->word;
    }
    const std::string right = Picks(turn, *word, Try::kRight);
    const std::string wrong = Picks(turn, *word, Try::kFirstWrong);
    switch (outcome) {
      case Outcome::kRightFirst:
        keys_ += right;
        break;
      case Outcome::kRightSecond:
        keys_ += wrong + "y" + right;
        break;
      case Outcome::kWrongLater:  // one pick of levels 1 and 2: as kRightSecond
        keys_ +=
            Picks(turn, *word, level_ == 3 ? Try::kSecondWrong : Try::kFirstWrong) + "y" + right;
        break;
      case Outcome::kWrongThenNo:
        keys_ += wrong + "n";
        break;
      case Outcome::kWrongTwice:
        // The same keys miss again because the second try starts from entry 2 as well. The capital
        // Y also has the game accept both forms of the answer.
        keys_ += wrong + "Y" + wrong;
        break;
    }
    // Ends the keys of every outcome; the Escape test below takes exactly this last key off again.
    keys_ += " ";  // the continue prompt
  }

 private:
  int level_;
  std::string keys_;
  int looks_ = 0;
};

class WholeGame : public ::testing::TestWithParam<GameCase> {};

TEST_P(WholeGame, ClicksOnlyPlayTheSameGame) {
  const GameCase& game = GetParam();
  Player player(game.level, test_common::OpeningKeys(game));
  for (Outcome outcome : game.outcomes) player.PlayTurn(outcome);
  // Level 1 gives the first word, level 2 the second.
  const test_common::Picks picks[] = {test_common::Picks::kRightOnly, test_common::Picks::kLeftOnly,
                                      test_common::Picks::kLeftThenRight};
  // Levels count from 1 and the array from 0. The helper plays the keys and then the clicks made
  // from them, and compares the files of the two runs.
  test_common::ExpectTheSameGameByClicks<GameRun>(player.keys(), picks[game.level - 1]);
}

TEST_P(WholeGame, ScoreFileHoldsThePointsAndThePossibleScore) {
  const GameCase& game = GetParam();
  Player player(game.level, test_common::OpeningKeys(game));
  // The player is passed by pointer because its script grows with each turn before the one full
  // run is made.
  test_common::PlayWholeGame<GameRun>(game, &player);
}

// The score files are written out by hand as a check on PointsFor. Levels 1 and 2 each score 3 + 1
// + 0 + 0 = 4 of 12; level 3 scores 1 + 0 + 3 + 0 + 1 + 3 = 8 of 18. kWrongLater appears only in
// level 3, the one level with two picks.
INSTANTIATE_TEST_SUITE_P(Levels, WholeGame,
                         ::testing::Values(GameCase{1,
                                                    {Outcome::kRightFirst, Outcome::kRightSecond,
                                                     Outcome::kWrongThenNo, Outcome::kWrongTwice},
                                                    " 4 \r\n 12 \r\n"},
                                           GameCase{2,
                                                    {Outcome::kWrongTwice, Outcome::kRightFirst,
                                                     Outcome::kRightSecond, Outcome::kWrongThenNo},
                                                    " 4 \r\n 12 \r\n"},
                                           GameCase{3,
                                                    {Outcome::kRightSecond, Outcome::kWrongThenNo,
                                                     Outcome::kRightFirst, Outcome::kWrongTwice,
                                                     Outcome::kWrongLater, Outcome::kRightFirst},
                                                    " 8 \r\n 18 \r\n"}),
                         test_common::LevelName);

TEST(EscapeAtPrompt, AfterTheFirstWordCountsOneWordPlayed) {
  // No instructions, level 2, three words.
  Player player(2, "n23");
  player.PlayTurn(Outcome::kRightFirst);
  std::string keys = player.keys();
  keys.pop_back();  // Esc instead of SPACE at the prompt
  GameRun run(keys + "<Esc>");
  EXPECT_EQ(run.result().status, 0) << run.result().err;
  // The possible score covers the one word played, 1 x 3, and not the three chosen.
  EXPECT_EQ(run.File("in.dat"), " 3 \r\n 3 \r\n");
  EXPECT_EQ(test_common::PlayRecordCounts(run.File("play.dat")),
            "level=2\r\nwords_chosen=3\r\nwords_played=1\r\nfirst_try=1\r\nsecond_try=0\r\n"
            "points=3\r\npossible=3\r\nended_early=yes\r\n");
}

TEST(EscapeAtPrompt, InTheInstructionsCountsNothing) {
  for (const char* keys : {"y<Esc>", "y <Esc>"}) {  // on the first page and the second
    GameRun run(keys);
    EXPECT_EQ(run.result().status, 0) << run.result().err;
    // A score file of zeros is still written here, unlike in the data file failures below, which
    // leave none.
    EXPECT_EQ(run.File("in.dat"), " 0 \r\n 0 \r\n") << keys;
  }
}

TEST(DataFile, MissingOrNoRegularFileStopsTheGameBeforeTheTitleWithALine) {
  const struct {
    const char* what;
    GameRun::Prepare prepare;
    const char* report;
  } cases[] = {
      {"missing", nullptr, "Error: cannot read the words in compound.txt\n"},
      // Read as a regular file only: never waited on.
      {"a FIFO",
       [](const test_common::ScratchFolder& folder) {
         // Opening a FIFO for reading normally waits for a writer. A game that did so would run
         // into the timeout and end with status -1 instead of 1.
         ASSERT_EQ(mkfifo(folder.File("compound.txt").c_str(), 0644), 0);
       },
       "Error: cannot read the words in compound.txt: a FIFO, not a regular file\n"},
  };
  for (const auto& c : cases) {
    // Uses the shared class directly, because the GameRun of this file would put the good word
    // list into the folder.
    const test_common::GameRun run(GAME_PROGRAM, "n", kMenuEntry, c.prepare);
    EXPECT_EQ(run.result().status, 1) << c.what;
    EXPECT_NE(run.result().out.find(c.report), std::string::npos) << c.what << run.result().out;
    EXPECT_FALSE(run.Exists("in.dat")) << c.what;
  }
}

// A teacher's list (here the shipped one with the words of levels 1 and 2
// swapped) is what the game plays; one that cannot be played is said, and
// the package's own list, which the driver puts beside it, is played.
TEST(DataFile, ATeachersListIsPlayedAndABrokenOneGivesWayToThePackages) {
  const std::string shipped = ShippedWords();
  const std::size_t level1 = shipped.find("level 1:");
  const std::size_t level2 = shipped.find("level 2:");
  const std::size_t level3 = shipped.find("level 3:");
  // The cuts below rely on the headings standing in this order.
  ASSERT_TRUE(level1 < level2 && level2 < level3);
  // The start of the line after the heading, where the level's words begin.
  const std::size_t words1 = shipped.find('\n', level1) + 1;
  const std::size_t words2 = shipped.find('\n', level2) + 1;
  // Call the parts A (up to the first heading's end), B (words of level 1), C (second heading), D
  // (words of level 2) and E (the rest): A B C D E becomes A D C B E.
  const std::string swapped = shipped.substr(0, words1) + shipped.substr(words2, level3 - words2) +
                              shipped.substr(level2, words2 - level2) +
                              shipped.substr(words1, level2 - words1) + shipped.substr(level3);
  std::string broken = shipped;
  broken.insert(words1, "sunflower = sun + flower\n");  // no other words
  const int broken_line =
      1 + static_cast<int>(std::count(shipped.begin(), shipped.begin() + words1, '\n'));

  // The first words of level 1 in each list.
  const auto first_words = [](const std::string& text) {
    std::string error;
    EXPECT_TRUE(ParseWords(text, &error)) << error;
    // Words is one shared table that the next parse fills anew, so the words are copied out here.
    std::vector<std::string> words;
    for (int k = 1; k <= kWordsPerLevel; ++k) words.push_back(Words[1][k].first);
    return words;
  };
  const std::vector<std::string> teachers = first_words(swapped);
  const std::vector<std::string> packages = first_words(shipped);

  const struct {
    const char* what;
    const std::string& list;
    const std::vector<std::string>& played;
    const std::vector<std::string>& not_played;
    bool said;
  } cases[] = {
      {"a teacher's list", swapped, teachers, packages, false},
      {"a broken list", broken, packages, teachers, true},
  };
  for (const auto& c : cases) {
    // Level 1 with two words, and a shot of the first turn. Level 1 shows the first half of a word
    // on its card, which is what the two lists of first words are compared with.
    const test_common::GameRun run(GAME_PROGRAM, "n12<shot turn>", kMenuEntry,
                                   [&](const test_common::ScratchFolder& folder) {
                                     folder.Write("compound.txt", c.list);
                                     folder.Write("package-compound.txt", shipped);
                                   });
    EXPECT_EQ(run.result().status, kScriptEnded) << c.what << run.result().err;
    const ShownTurn turn = ReadTurn(ScreenImage::FromFile(run.ShotFile("turn")), 1);
    // The two checks together show which list was played: the card must come from the one and be
    // absent from the other, so the card's word must not begin words in both levels.
    EXPECT_NE(std::find(c.played.begin(), c.played.end(), turn.card), c.played.end())
        << c.what << ": " << turn.card;
    EXPECT_EQ(std::find(c.not_played.begin(), c.not_played.end(), turn.card), c.not_played.end())
        << c.what << ": " << turn.card;
    const std::string notice = "Error: compound.txt, line " + std::to_string(broken_line);
    // Comparing with c.said tests both ways: the broken list must be reported, and the playable
    // one must not be.
    EXPECT_EQ(run.result().out.find(notice) != std::string::npos, c.said)
        << c.what << run.result().out;
    EXPECT_EQ(
        run.result().out.find("The game's own words are played instead.") != std::string::npos,
        c.said)
        << c.what;
  }
}

// What the child reads on each new screen, row by row.
class Screens : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // One run serves all the tests of this suite, since they only read its shots. The script shows
    // both instruction pages, picks level 1 with two words, and presses ENTER on entry 2, where
    // the pick starts.
    run_ = new GameRun(
        "<shot title>y<shot page1> <shot page2> <shot level>1<shot words>2"
        "<shot turn><Enter><shot picked>");
  }
  static void TearDownTestSuite() {
    // Deleting the run also removes its scratch folder, so it has to outlive the last test that
    // reads a shot.
    delete run_;
    run_ = nullptr;
  }
  static GameRun* run_;
};
GameRun* Screens::run_ = nullptr;

TEST_F(Screens, TitleSitsInItsFrame) {
  const ScreenImage title = run_->Shot("title");
  // A missing shot loads as an empty image; stopping here gives one clear failure instead of rows
  // of '?'.
  ASSERT_TRUE(title.Valid());
  // Row keeps leading blanks, so the five here also fix the position: the title begins in column
  // 7.
  EXPECT_EQ(title.Row(3, 2, 26), "     Compound Words");
  EXPECT_EQ(title.Row(8), " Do you want instructions (Y/N)");
  EXPECT_EQ(title.Pixel(5, 7), 1);  // the frame: green, red, yellow
  EXPECT_EQ(title.Pixel(4, 8), 2);
  EXPECT_EQ(title.Pixel(3, 9), 3);
}

TEST_F(Screens, InstructionPagesReadRowByRow) {
  const char* const page1[] = {"Two small words can join to",
                               "make one new word.",
                               "",
                               "Sun and flower make",
                               "sunflower.",
                               "",
                               "Use the arrows and ENTER to",
                               "pick a word from a list.",
                               "",
                               "Right on the first try? You",
                               "get 3 points.",
                               ""};
  const char* const page2[] = {"Right on the second try?",
                               "You get 1 point.",
                               "",
                               "In Level 1, find the second",
                               "word.",
                               "",
                               "In Level 2, find the first",
                               "word.",
                               "",
                               "In Level 3, read the clue",
                               "and find both words.",
                               ""};
  const ScreenImage one = run_->Shot("page1");
  const ScreenImage two = run_->Shot("page2");
  ASSERT_TRUE(one.Valid() && two.Valid());
  EXPECT_EQ(one.Row(3, 3, 25), "I N S T R U C T I O N S");
  // Covers rows 7 to 18. The empty strings count too: a stray mark on a blank row would read as
  // '?' or a letter and fail.
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(one.Row(7 + i, 1, 28), page1[i]) << "page 1 row " << 7 + i;
    EXPECT_EQ(two.Row(7 + i, 1, 28), page2[i]) << "page 2 row " << 7 + i;
  }
}

TEST_F(Screens, LevelMenuNamesTheThreeLevels) {
  const ScreenImage level = run_->Shot("level");
  ASSERT_TRUE(level.Valid());
  EXPECT_EQ(level.Row(3, 2, 26), "     Compound Words");  // back after the pages
  // The name is the first line of the out.dat that the shared GameRun writes.
  EXPECT_EQ(level.Row(8), " OK, Anna, let's get started!");
  EXPECT_EQ(level.Row(14), "   Level 1. Second word");
  EXPECT_EQ(level.Row(15), "   Level 2. First word");
  EXPECT_EQ(level.Row(16), "   Level 3. Both words");
}

TEST_F(Screens, TurnShowsTheCardTheListAndThePick) {
  const ScreenImage turn = run_->Shot("turn");
  const ScreenImage picked = run_->Shot("picked");
  ASSERT_TRUE(turn.Valid() && picked.Valid());
  EXPECT_EQ(turn.Row(2, 1, 27), " Pick the second word");
  EXPECT_EQ(turn.Row(4, 1, 27), " to make one word.");
  EXPECT_EQ(turn.Row(8, 1, 28), "      First");
  EXPECT_EQ(turn.Row(8, 29), " Second");
  std::string error;
  // No Player is made in this test, so it fills Words itself before TurnWord searches the table;
  // it must not depend on other tests having run.
  ASSERT_TRUE(ParseWords(test_common::ReadWhole(std::string(WORDSKILLS_DATA_DIR) + "/compound.txt"),
                         &error));
  const ShownTurn shown = ReadTurn(turn, 1);
  const CompoundWord* word = TurnWord(shown, 1);
  ASSERT_NE(word, nullptr) << shown.card;
  EXPECT_EQ(turn.Word(20, 6), word->first);  // the given word stands where the picks go
  // ENTER picked entry 2: the word it made, framed on row 20, or both words.
  if (shown.right[2] == word->second) {
    // The word is centred about column 21: nine letters start at 21 - 4 = 17 and end at 25, ten
    // start at 16 and end at 25.
    EXPECT_EQ(picked.Word(20, 21 - static_cast<int>(word->word.size()) / 2), word->word);
  } else {
    // After a wrong pick the two words stand apart, each in its own place, and the question
    // whether to try again is up.
    EXPECT_EQ(picked.Word(20, 6), word->first);
    EXPECT_EQ(picked.Word(20, 30), shown.right[2]);
    EXPECT_EQ(picked.Row(9, 19, 23), "(Y/N)");
  }
}

}  // namespace
}  // namespace compoundgame
