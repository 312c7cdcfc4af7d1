// The data file as the game reads it: the shipped file whole, and the
// mistakes a teacher's edit could make, each named with its line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "compoundgame/game.h"
#include "tests/common/scratch_folder.h"

namespace compoundgame {
namespace {

// Checks how compound.txt is read: the tests take the shipped text from ShippedFile, hand it whole
// or altered to ParseWords, and look at what comes out. A good parse shows in shared tables such
// as Title, LevelNames and Words, so a test has to parse before it reads them. A refusal shows in
// the error string, which the table of broken edits compares with the report it expects. The trap
// test also sets gamekit's known words, which decide what WordTraps reports.
std::string ShippedFile() {
  return test_common::ReadWhole(std::string(WORDSKILLS_DATA_DIR) + "/compound.txt");
}

TEST(DataFile, ShippedFileHoldsTwentyWordsALevelAndTheTexts) {
  std::string error;
  ASSERT_TRUE(ParseWords(ShippedFile(), &error)) << error;
  EXPECT_EQ(Title, "Compound Words");
  EXPECT_EQ(LevelNames[1], "Second word");
  EXPECT_EQ(LevelNames[2], "First word");
  EXPECT_EQ(LevelNames[3], "Both words");
  EXPECT_EQ(InstructionCount, 8);
  EXPECT_EQ(PraiseWords[6], "That's great!");
  // Levels and words count from 1, so index kWordsPerLevel is the level's last word, while the
  // lists of other words count from 0.
  const CompoundWord& last = Words[3][kWordsPerLevel];
  EXPECT_EQ(last.word, "fingernail");
  EXPECT_EQ(last.other_firsts[2], "tooth");
  EXPECT_EQ(last.other_seconds[0], "flake");
  EXPECT_EQ(last.clue, "You clip it on your hand.");
  for (int level = 1; level <= kLevels; ++level) {
    for (int k = 1; k <= kWordsPerLevel; ++k) {
      EXPECT_EQ(Words[level][k].word, Words[level][k].first + Words[level][k].second);
    }
  }
}

// A wrong pick that joins into a real word is named with the turn's line,
// in every level's way of pairing; the shipped file has none (tests/words).
TEST(DataFile, TrapsAreNamedWithTheirTurnsLine) {
  std::string error;
  ASSERT_TRUE(ParseWords(ShippedFile(), &error)) << error;
  const CompoundWord& one = Words[1][3];
  const CompoundWord& two = Words[2][5];
  const CompoundWord& three = Words[3][7];
  // One wrong join for each level: a wrong second word in level 1, a wrong first word in level 2,
  // and both wrong in level 3, where the hyphen shows that a hyphenated spelling counts too. The
  // fourth line is a right answer and must not be reported, so four known words give three traps.
  gamekit::SetKnownWords(one.first + one.other_seconds[1] + "\n" + two.other_firsts[0] +
                         two.second + "\n" + three.other_firsts[2] + "-" + three.other_seconds[0] +
                         "\n" + one.word + "\n");
  const std::vector<std::string> traps = WordTraps();
  // Stops the test on a wrong count, because the loop below indexes three reports.
  ASSERT_EQ(traps.size(), 3u);
  const CompoundWord* words[] = {&one, &two, &three};
  // Report i is matched with word i, so the traps must come in level order.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(traps[i].starts_with("compound.txt, line " + std::to_string(words[i]->line) + ": "))
        << traps[i];
  }
  EXPECT_NE(traps[0].find(" makes \"" + one.first + one.other_seconds[1] + "\""), std::string::npos)
      << traps[0];
  // Empties the list again, so that these words do not carry over into a later test in the same
  // process.
  gamekit::SetKnownWords("");
}

// As some editors save it: CR LF line ends and a byte-order mark first.
TEST(DataFile, LineEndsOfEitherKindAndAByteOrderMarkRead) {
  std::string text = ShippedFile();
  std::string crlf = "\xEF\xBB\xBF";
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  std::string error;
  ASSERT_TRUE(ParseWords(crlf, &error)) << error;
  // The first word and a clue are looked at because a clue ends its line, where a carriage return
  // left in would show.
  EXPECT_EQ(Words[1][1].word, "keyhole");
  EXPECT_EQ(Words[3][1].clue, "A bug that glows at night.");
}

struct BadEdit {
  const char* name;
  const char* line;   // a piece of a line of the shipped file
  const char* edit;   // what it becomes ("" removes it)
  const char* error;  // the start of the report after "compound.txt, line N: "
  // False for faults of the file as a whole, such as a missing title or a level one word short,
  // which have no single line to name.
  bool names_the_line = true;
};

class BrokenFile : public ::testing::TestWithParam<BadEdit> {};

TEST_P(BrokenFile, IsRefusedWithItsLine) {
  const BadEdit& edit = GetParam();
  std::string text = ShippedFile();
  // Takes the first match, so a row's piece must occur first at the place it means to break.
  const size_t at = text.find(edit.line);
  ASSERT_NE(at, std::string::npos) << edit.line;
  const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
  text.replace(at, std::string(edit.line).size(), edit.edit);
  std::string error;
  EXPECT_FALSE(ParseWords(text, &error));
  const std::string expected = "compound.txt" +
                               (edit.names_the_line ? ", line " + std::to_string(line) : "") +
                               ": " + edit.error;
  // Compares only the start, so a row may leave out the end of a long report.
  EXPECT_EQ(error.substr(0, expected.size()), expected) << error;
}

// Where limits overlap, a row should break just the one it names: grass (5) and hoppers (7) both
// pass the limit of 8, but joined they make 12, over 11. "That's great!" has exactly 13 letters
// and passes; "That's just great!" has 18 and fails.
INSTANTIATE_TEST_SUITE_P(
    Edits, BrokenFile,
    ::testing::Values(
        BadEdit{"NotTheTwoJoined", "rainbow = rain + bow", "rainbow = rain + bows",
                "\"rainbow\" is not \"rain\" and \"bows\" joined"},
        BadEdit{"PartTooLongForItsBox", "football = foot + ball",
                "footballplayer = foot + ballplayer",
                "the two words must each have 1 to 8 small letters"},
        BadEdit{"JoinedWordTooLongForTheBalloon", "football = foot + ball",
                "grasshoppers = grass + hoppers",
                "\"grasshoppers\" has more than 11 letters, too many for the balloon"},
        BadEdit{"TwoOtherWords", "| tub, man, fly", "| tub, man", "a list needs 3 other words"},
        BadEdit{"RightWordAmongTheOthers", "| ball, cake, brush", "| ball, bow, brush",
                "\"bow\" is in its list twice"},
        BadEdit{"SameOtherWordTwice", "| fly, bow, day", "| fly, bow, fly",
                "\"fly\" is in its list twice"},
        BadEdit{"ClueTooLong", "| A bug that glows at night.",
                "| A small bug that glows and blinks in the dark at night.",
                "a clue must fit two rows of 26 letters"},
        BadEdit{"ClueMissing", "| A bug that glows at night.", "",
                "a level 3 line is: word = first + second | others | others | clue"},
        BadEdit{"NineteenWords", "keyhole = key + hole | tub, man, fly\n", "",
                "level 1 has 19 words, not 20", false},
        BadEdit{"LetterTheFontLacks", "title: Compound Words", "title: W\xC3\xB6rter",
                "\"\xC3\xB6\" is a letter the screen cannot show"},
        BadEdit{"ByteOfAnotherEncoding", "| A bug that glows at night.", "| A bug that gl\xF6ws.",
                "the byte 0xF6 is no letter the screen can show"},
        BadEdit{"UnknownSetting", "title: Compound Words", "tilte: Compound Words",
                "unknown setting \"tilte\""},
        BadEdit{"NoTitle", "title: Compound Words\n", "", "the title is missing", false},
        BadEdit{"InstructionTooLong", "instruction: Sun and flower make sunflower.",
                "instruction: Sun and flower make sunflower, and rain and bow make rainbow.",
                "an instruction must fit two rows of 27 letters"},
        BadEdit{"FivePraiseWords", "| That's great!", "", "there must be 6 praise"},
        BadEdit{"PraiseTooLongForTheBalloon", "| That's great!", "| That's just great!",
                "a praise word has 1 to 13 letters"},
        BadEdit{"LevelNameTooLongForTheRow", "level 1: Second word",
                "level 1: Find the second word to make one word",
                "a level's name has 1 to 27 letters"}),
    [](const ::testing::TestParamInfo<BadEdit>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace compoundgame
