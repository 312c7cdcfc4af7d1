// The ABC order and the turns file: what a pick is judged by, and what the
// game takes from the file a teacher may edit.
#include "abcgame/turns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gamekit/attempt.h"
#include "gamekit/turn_order.h"
#include "platform/random.h"

namespace abcgame {
namespace {

// Checks the alphabetical comparison, the ordering of a turn's items, the parser of the turns file
// and the shuffled order of turns. The parser tests build a good text with TurnText(), add to it
// or spoil one spot, and then look at the fault message or at the global tables that ParseTurns()
// fills. Those tables are shared between tests, so each test parses its own text before reading
// them. Levels, turns, items and praise words count from 1.
TEST(ComesBefore, FirstDifferingLetterDecidesAndShorterGoesFirst) {
  struct Case {
    const char* a;
    const char* b;
    bool before;
  };
  // The pairs with capitals show that case is ignored: by character code "Zoo" would come before
  // "apple", and "Bat" too. The comparison is strict, so a word does not come before itself.
  const Case cases[] = {
      {"B", "D", true},        {"D", "B", false},      {"ant", "bird", true},
      {"bag", "bed", true},    {"cat", "cap", false},  {"sea", "seed", true},
      {"star", "stem", true},  {"car", "cart", true},  {"cart", "car", false},
      {"Zoo", "apple", false}, {"apple", "Bat", true}, {"hop", "hop", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ComesBefore(c.a, c.b), c.before) << c.a << " " << c.b;
}

TEST(AbcOrder, NumbersTheItemsFromFirstToLast) {
  // Slot 0 is a filler, as items count from 1. Three words share "se" or "s" at the start, and
  // "sea" goes before "seed" because it is the shorter of the two.
  const std::string words[kItems + 1] = {"", "seed", "ship", "sand", "sea"};
  int order[kItems + 1] = {};
  AbcOrder(words, order);
  EXPECT_EQ(order[1], 3);  // sand
  EXPECT_EQ(order[2], 4);  // sea
  EXPECT_EQ(order[3], 1);  // seed
  EXPECT_EQ(order[4], 2);  // ship
}

// A file with `turns` good turns per level, `extra` put in after line 2 of
// the level it names.
std::string TurnText(int turns, int extra_level = 0, const std::string& extra = "") {
  // Indexed by level, with slot 0 unused: capitals for level 1, words with different first letters
  // for level 2, words with the same first letter for level 3. A further level would need its own
  // entry here.
  const char* const good[] = {"", "C A D B", "pig ant dog cat", "bus bag big bed"};
  // Line ends are mixed on purpose, some CR LF and some LF alone, and the parser has to take both.
  std::string text = "# notes come first\r\n";
  for (int level = 1; level <= gamekit::kLevels; ++level) {
    text += "\nlevel " + std::to_string(level) + "\r\n";
    for (int t = 1; t <= turns; ++t) {
      text += std::string(good[level]) + "\r\n";
      // The extra line follows the first turn, so a good one becomes turn 2 of its level.
      if (t == 1 && level == extra_level) text += extra + "\r\n";
    }
  }
  // The spaces around the first and last praise words must be trimmed, while those inside "Yes!
  // Yes!" stay.
  text += "praise\n Great!\nFantastic!\nSuper!\nNice going!\nYes! Yes!\nThat's great!  \n";
  return text;
}

TEST(ParseTurns, TakesEveryTurnOfEveryLevelAsWritten) {
  std::string fault;
  // Stops the test on a fault, since the checks below read tables that a refused file leaves
  // without turns.
  ASSERT_TRUE(ParseTurns(TurnText(kMinTurns, 2, "  hat\tkite lamp   nest  "), &fault)) << fault;
  EXPECT_EQ(TurnCounts[1], kMinTurns);
  EXPECT_EQ(TurnCounts[2], kMinTurns + 1);
  // The extra line has leading and trailing blanks, a tab and runs of spaces, and still counts as
  // one turn of four words.
  EXPECT_EQ(TurnCounts[3], kMinTurns);
  EXPECT_EQ(TurnItems[1][1][1], "C");
  EXPECT_EQ(TurnItems[2][2][2], "kite");
  EXPECT_EQ(TurnItems[2][2][4], "nest");
  EXPECT_EQ(TurnItems[3][kMinTurns][4], "bed");
  EXPECT_EQ(gamekit::PraiseWords[1], "Great!");
  EXPECT_EQ(gamekit::PraiseWords[5], "Yes! Yes!");
  EXPECT_EQ(gamekit::PraiseWords[6], "That's great!");
}

TEST(ParseTurns, NamesTheLineAndTheMistake) {
  struct Case {
    int level;
    const char* line;
    // Part of the expected message; the line number before it is checked separately.
    const char* says;
  };
  // The bad line is line 5 of its level's section.
  const Case cases[] = {
      {1, "A B C", "a turn has four letters or words"},
      {1, "A B C D E", "a turn has four letters or words"},
      {1, "A b C D", "\"b\" is not a capital letter"},
      {1, "A B AB D", "\"AB\" is not a capital letter"},
      {1, "A B C A", "\"A\" comes twice"},
      {2, "cat dog Emu fox", "\"Emu\" is not written in small letters"},
      {2, "cat dog e-mail fox", "\"e-mail\" is not written in small letters"},
      {2, "cat dog elephants fox", "\"elephants\" is not a word of 1 to 8 letters"},
      {2, "cat cow dog fox", "\"cat\" and \"cow\" start with the same letter"},
      {3, "bag bed big cup", "\"bag\" and \"cup\" start with different letters"},
      {3, "bag bed bag bus", "\"bag\" comes twice"},
      {3, "level 4", "a level line reads"},
      {2, "cat dog \xC3\xA9mu fox", "\"\xC3\xA9\" is a letter the screen cannot show"},
      {2, "cat dog \xE9mu fox", "the byte 0xE9 is no letter the screen can show"},
  };
  for (const Case& c : cases) {
    std::string fault;
    EXPECT_FALSE(ParseTurns(TurnText(kMinTurns, c.level, c.line), &fault)) << c.line;
    const int line = 1 + 22 * (c.level - 1) + 4;
    EXPECT_NE(fault.find("ABCORDER.TXT, line " + std::to_string(line) + ": "), std::string::npos)
        << fault;
    EXPECT_NE(fault.find(c.says), std::string::npos) << fault;
    // Holds even when the fault is in level 3, after the good turns of level 1 have gone by.
    EXPECT_EQ(TurnCounts[1], 0) << "nothing is kept of a faulty file";
  }
}

TEST(ParseTurns, NeedsEnoughTurnsAndALevelForEach) {
  std::string fault;
  EXPECT_FALSE(ParseTurns(TurnText(kMinTurns - 1), &fault));
  EXPECT_EQ(fault, "ABCORDER.TXT: level 1 has 19 turns; it needs at least 20");
  EXPECT_FALSE(ParseTurns(TurnText(kTurnCapacity + 1), &fault));
  EXPECT_NE(fault.find("level 1 has more than 40 turns"), std::string::npos) << fault;
  // The misplaced turn is reported with its line, ahead of the level's lack of turns.
  EXPECT_FALSE(ParseTurns("A B C D\nlevel 1\n", &fault));
  EXPECT_EQ(fault, "ABCORDER.TXT, line 1: a turn before the first \"level\" line");
  // The capacity itself, 40 turns, is still accepted; 41 is the first count refused.
  EXPECT_TRUE(ParseTurns(TurnText(kTurnCapacity), &fault)) << fault;
}

// Some editors save a byte-order mark first: it is no part of the first line.
TEST(ParseTurns, AByteOrderMarkFirstIsNoPartOfTheFirstLine) {
  std::string text = TurnText(kMinTurns);
  // Replaces the whole first line, its line end included, so the mark stands directly before the
  // blank line that opens level 1. Taken as text, it would be a line before the first level.
  text.replace(0, text.find('\n') + 1, "\xEF\xBB\xBF");
  std::string fault;
  EXPECT_TRUE(ParseTurns(text, &fault)) << fault;
}

TEST(ParseTurns, NeedsSixPraiseWordsThatFitTheBalloon) {
  std::string fault;
  // The good text ends with its six praise words, so the appended line is a seventh.
  EXPECT_FALSE(ParseTurns(TurnText(kMinTurns) + "Well done!\n", &fault));
  EXPECT_NE(fault.find("there are only 6 praise words"), std::string::npos) << fault;
  std::string five = TurnText(kMinTurns);
  // Seven characters take the line end too, so the word's line goes away entirely.
  five.erase(five.find("Super!\n"), 7);
  EXPECT_FALSE(ParseTurns(five, &fault));
  EXPECT_EQ(fault, "ABCORDER.TXT: there are 6 praise words under \"praise\", not 5");
  std::string long_one = TurnText(kMinTurns);
  // The new word has 18 characters; "That's great!" in the good text has exactly the 13 allowed.
  long_one.replace(long_one.find("Super!"), 6, "Super-duper-great!");
  EXPECT_FALSE(ParseTurns(long_one, &fault));
  EXPECT_NE(fault.find("a praise word has at most 13 letters"), std::string::npos) << fault;
}

TEST(ParseTurns, TakesTheShippedFile) {
  // Binary mode passes the line ends to the parser as they are stored.
  std::ifstream in(std::string(WORDSKILLS_DATA_DIR) + "/abcorder.txt", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string fault;
  ASSERT_TRUE(ParseTurns(text.str(), &fault)) << fault;
  for (int level = 1; level <= gamekit::kLevels; ++level) EXPECT_GE(TurnCounts[level], kMinTurns);
}

// A level plays its own number of turns, each at most once in a game.
TEST(TurnOrder, ALevelOfTwentyTwoTurnsHasEachOnce) {
  for (uint32_t seed : {0u, 7u, 3240000u}) {
    vpc::Randomize(seed);
    gamekit::MakeTurnOrder(22);
    // Copies slots 1 to 22, the end pointer being one past the last. Once sorted, they must read 1
    // to 22, which rules out both a repeated turn and a missing one.
    std::vector<int> order(gamekit::TurnOrder + 1, gamekit::TurnOrder + 23);
    std::sort(order.begin(), order.end());
    for (int i = 0; i < 22; ++i) EXPECT_EQ(order[i], i + 1) << seed;
    EXPECT_EQ(gamekit::TurnOrder[0], 0);
    // The slot after the last turn must hold 0, so the array needs room beyond the turns in play.
    EXPECT_EQ(gamekit::TurnOrder[23], 0);
  }
}

}  // namespace
}  // namespace abcgame
