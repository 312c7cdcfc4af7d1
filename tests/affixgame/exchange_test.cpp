// OUT.DAT's comma fields and IN.DAT's number format, in a folder of their own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "affixgame/game.h"

namespace affixgame {
namespace {

namespace fs = std::filesystem;

// Checks ReadPlayerFile and WriteScoreFile against real files, and FormatNumber on plain values.
// The file functions are given no path, so each fixture test gets a fresh temporary folder as the
// process's current directory, and the relative names in Write, Read and the code under test all
// meet there. The current directory belongs to the whole process, so these tests must not run on
// parallel threads of one process.
class InFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/affixgame-exchange-XXXXXX";
    // mkdtemp overwrites the X's in place, so the pattern has to be a writable array.
    folder_ = mkdtemp(pattern);
    old_ = fs::current_path();
    fs::current_path(folder_);
  }
  void TearDown() override {
    // Step out before deleting: otherwise the process would stay in a removed directory and the
    // next SetUp could not read its current path.
    fs::current_path(old_);
    fs::remove_all(folder_);
  }
  static void Write(const std::string& name, const std::string& text) {
    // The unnamed stream closes at the end of the statement, so the bytes are in the file before
    // the reader opens it; binary mode keeps each "\r\n" as written.
    std::ofstream(name, std::ios::binary) << text;
  }
  static std::string Read(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  fs::path folder_;
  fs::path old_;
};

struct FieldCase {
  const char* name;
  const char* file;
  bool readable;
  const char* first;
  const char* last;
};

class PlayerFileTest : public InFolder, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(PlayerFileTest, FirstTwoCommaFields) {
  const FieldCase& c = GetParam();
  Write("out.dat", c.file);
  // A value no file contains, so the rows with readable false also prove that a failed read leaves
  // both outputs alone.
  std::string first = "unchanged";
  std::string last = "unchanged";
  ASSERT_EQ(ReadPlayerFile(&first, &last), c.readable);
  EXPECT_EQ(first, c.first);
  EXPECT_EQ(last, c.last);
}

// A comma ends a field just as a line end does: "Ann,Marie" fills both names and Lee is never
// reached. Blank lines before a field are skipped, but a leading comma gives an empty first name.
INSTANTIATE_TEST_SUITE_P(
    Fields, PlayerFileTest,
    ::testing::Values(
        FieldCase{"LauncherFile", "Ann\r\nLee\r\n0\r\n", true, "Ann", "Lee"},
        FieldCase{"TenLetters", "Maximilian\r\nLee\r\n0\r\n", true, "Maximilian", "Lee"},
        FieldCase{"LineFeedsOnly", "Ann\nLee\n", true, "Ann", "Lee"},
        FieldCase{"CommaInFirst", "Ann,Marie\r\nLee\r\n0\r\n", true, "Ann", "Marie"},
        FieldCase{"SpacesAround", "  Ann Marie  \r\nLee\r\n", true, "Ann Marie", "Lee"},
        FieldCase{"QuotedComma", "\"Lee, Ann\"\r\nx\r\n", true, "Lee, Ann", "x"},
        FieldCase{"BlankLinesFirst", "\r\n\r\nAnn\r\n\r\nLee", true, "Ann", "Lee"},
        FieldCase{"UnclosedQuote", "\"Ann\r\nLee\r\n", true, "Ann", "Lee"},
        FieldCase{"TextAfterQuote", "\"Ann\"x,y\r\nLee\r\n", true, "Ann", "y"},
        FieldCase{"EmptyFirst", ",Lee\r\n", true, "", "Lee"},
        FieldCase{"OneLine", "Ann\r\n", false, "unchanged", "unchanged"},
        FieldCase{"Empty", "", false, "unchanged", "unchanged"},
        FieldCase{"OnlySpaces", "  \r\n \r\n", false, "unchanged", "unchanged"}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

TEST_F(InFolder, PlayerFileMissingOrAFolder) {
  std::string first = "unchanged";
  std::string last;
  EXPECT_FALSE(ReadPlayerFile(&first, &last));
  // Now the name is found, yet there is nothing to read as a file.
  fs::create_directory("out.dat");
  EXPECT_FALSE(ReadPlayerFile(&first, &last));
  EXPECT_EQ(first, "unchanged");
}

TEST_F(InFolder, PlayerFileNameIgnoresLetterCase) {
  Write("OuT.dAt", "Bea\r\nKim\r\n0\r\n");
  std::string first;
  std::string last;
  ASSERT_TRUE(ReadPlayerFile(&first, &last));
  EXPECT_EQ(first, "Bea");
}

TEST(FormatNumberTest, SignPlaceDigitsAndATrailingBlank) {
  const std::pair<int, const char*> cases[] = {
      {0, " 0 "}, {7, " 7 "}, {12, " 12 "}, {30, " 30 "}, {-3, "-3 "}};
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatNumber(value), text);
}

TEST_F(InFolder, ScoreFileBytesReplaceTheOldFile) {
  // Longer than the 11 new bytes, so a write without truncation would leave a tail.
  Write("in.dat", "old contents that are longer than the new ones\r\n");
  ASSERT_TRUE(WriteScoreFile(7, 12));
  EXPECT_EQ(Read("in.dat"), " 7 \r\n 12 \r\n");
  EXPECT_FALSE(fs::exists("in.dat.tmp"));
  // Counting the entries catches a leftover temporary under any name.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

TEST_F(InFolder, ScoreFileIsWrittenPastWhatLiesAtTheOldTemporaryName) {
  Write("in.dat", " 3 \r\n 6 \r\n");
  fs::create_directory("in.dat.tmp");  // the temporary name is a fresh one
  EXPECT_TRUE(WriteScoreFile(9, 9));
  EXPECT_EQ(Read("in.dat"), " 9 \r\n 9 \r\n");
  // The two are in.dat and the in.dat.tmp folder.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2);
}

TEST_F(InFolder, ScoreFileThatCannotBeRenamedLeavesNoTemporary) {
  // A file cannot be renamed over a folder.
  fs::create_directories("in.dat/full");  // a folder in the way
  EXPECT_FALSE(WriteScoreFile(9, 9));
  EXPECT_FALSE(fs::exists("in.dat.tmp"));
  EXPECT_TRUE(fs::is_directory("in.dat"));
}

}  // namespace
}  // namespace affixgame
