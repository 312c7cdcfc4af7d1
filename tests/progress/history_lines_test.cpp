// The history's lines as the report reads them back: damaged lines, other
// encodings, files without end, and names a spreadsheet would run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/common/scratch_folder.h"
#include "tools/progress/history.h"

namespace {

// A history of the first form: the games without levels.
const std::string kHeader = "date,time,first_name,last_name,game,score,possible\n";
// Scores 9 of 18 in the seven-field line; the cases below build on it because it has nothing wrong
// with it.
const std::string kGame = "2026-12-20,16:05:11,Anna,Smith,Compound Words,9,18\n";
// This text is 49 characters and a line end, so substr(0, 49) below drops just the line end and
// leaves a whole game. A change to the name or the score must keep that length, or change the 49
// with it.
const std::string kLater = "2026-12-21,16:05:11,Bob,Jones,Compound Words,4,12\n";

// Holds the outcome, the error text and the history together, so one call can be checked for
// refusal and for content.
struct Read {
  bool ok = false;
  std::string error;
  progress::History history;
};

// Checks nothing itself, since a refused path is the expected result in one of the tests; the
// caller judges ok and error.
Read ReadBack(const std::string& path) {
  Read read;
  read.ok = progress::ReadHistory(path, &read.history, &read.error);
  return read;
}

// Keeps the order of history.games, so comparing with a list of names also shows a game that is
// lost, doubled or out of place.
std::vector<std::string> FirstNames(const progress::History& history) {
  std::vector<std::string> names;
  for (const progress::Game& game : history.games) names.push_back(game.first_name);
  return names;
}

// The same cut line is treated in two ways. At the end of the file, without a line end, it gives a
// note and skipped_lines stays 0; with a line end and a whole game after it, it counts as 1
// skipped and gives no note. In both cases the games around it are kept.
TEST(HistoryLines, DamagedLinesAreNamedAndTheOtherGamesKept) {
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> first_names;
    int skipped;
    std::string note;  // after "PATH, "
  } cases[] = {
      {"an append cut short at the end",
       kHeader + kGame + "2026-12-21,19:29:07,",
       {"Anna"},
       0,
       "line 3: the last line is cut short and was left out"},
      {"an editor's save without the last line end",
       kHeader + kGame + kLater.substr(0, 49),
       {"Anna", "Bob"},
       0,
       ""},
      {"a cut line followed by whole ones",
       kHeader + "2026-12-21,19:29:07,\n" + kGame,
       {"Anna"},
       1,
       ""},
      {"lines ending in CR LF",
       kHeader + "2026-12-20,16:05:11,Anna,Smith,Compound Words,9,18\r\n",
       {"Anna"},
       0,
       ""},
      {"a spreadsheet's cp1252 save",
       kHeader + "2026-12-20,16:05:11,Zo\xeb,Smith,Compound Words,9,18\n" + kLater,
       {"Zo\xEF\xBF\xBD", "Bob"},
       0,
       "line 2: not UTF-8 text; the letters it cannot show are shown as \xEF\xBF\xBD"},
      {"a line of 70,000 bytes",
       kHeader + kGame + std::string(70000, 'x') + "\n" + kLater,
       {"Anna", "Bob"},
       1,
       ""},
  };
  test_common::ScratchFolder folder("history_lines_");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder.Write("history.csv", c.bytes);
    const Read read = ReadBack(folder.File("history.csv"));
    // Damage inside the file must never fail the whole read: ok stays true and the loss shows in
    // skipped_lines and notes.
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(FirstNames(read.history), c.first_names);
    EXPECT_EQ(read.history.skipped_lines, c.skipped);
    // An empty note stands for an empty list, not for a list holding "", so a case without a note
    // also fails if the reader adds one.
    EXPECT_EQ(read.history.notes, c.note.empty() ? std::vector<std::string>{}
                                                 : std::vector<std::string>{
                                                       folder.File("history.csv") + ", " + c.note});
  }
}

// Never waited on, never read without end.
TEST(HistoryLines, AHistoryThatIsNoFileOrHasNoEndIsBounded) {
  test_common::ScratchFolder folder("history_lines_");
  // Nobody opens the other end of this FIFO, so a plain blocking open for reading would hang here
  // instead of failing.
  ASSERT_EQ(mkfifo(folder.File("fifo").c_str(), 0600), 0);
  // One clock runs over all four reads, the three refused paths and the big file.
  const auto start = std::chrono::steady_clock::now();
  for (const auto& [path, error] : std::vector<std::pair<std::string, std::string>>{
           {folder.File("fifo"), ": a FIFO, not a regular file"},
           {"/dev/zero", ": a device, not a regular file"},
           {folder.path(), ": a folder, not a regular file"}}) {
    const Read read = ReadBack(path);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.error, "cannot read " + path + error);
  }
  // 1 GB without a line end (a sparse file): only its start is read.
  const std::string big = folder.File("big.csv");
  const int fd = open(big.c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  // Sets the length without writing data. The file reads as zero bytes, so its first line never
  // ends and a reader without a limit would take in the whole 1 GB.
  ASSERT_EQ(ftruncate(fd, 1024L * 1024 * 1024), 0);
  close(fd);
  const Read read = ReadBack(big);
  // Reaching the size limit is not an error: the read succeeds with no games and a note that says
  // how much was read.
  EXPECT_TRUE(read.ok) << read.error;
  EXPECT_TRUE(read.history.games.empty());
  EXPECT_EQ(read.history.notes, std::vector<std::string>{big + ": only its first 64 MB were read"});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// A cell that starts like a formula is written after an apostrophe, which
// a spreadsheet does not show; the report reads every name back as it was.
TEST(HistoryLines, NamesLikeFormulasAreWrittenAsTextAndReadBackAsTheyWere) {
  // The apostrophe must come off again without ambiguity. The name '=x is written as ''=x, and the
  // reader takes one apostrophe off; written unchanged, it would come back as =x. 'quoted and
  // O'Brien have no formula sign after a leading apostrophe and stay as they are.
  const struct {
    std::string name;
    std::string field;  // as written in the line
  } cases[] = {
      {"=1+2", "'=1+2"},      {"@sum(9)", "'@sum(9)"}, {"+cmd|calc", "'+cmd|calc"},
      {"-2", "'-2"},          {"\tx", "'\tx"},         {"'=x", "''=x"},
      {"O'Brien", "O'Brien"}, {"'quoted", "'quoted"},  {"=a,b", "\"'=a,b\""},
  };
  test_common::ScratchFolder folder("history_lines_");
  std::string lines = kHeader;
  for (const auto& c : cases) {
    progress::Game game;
    game.date = "2026-12-21";
    game.time = "10:00:00";
    game.first_name = c.name;
    game.last_name = "Lee";
    game.title = "Compound Words";
    // Just the names and the title are set, so the level, the word counts and the seconds are
    // written as blank fields, not as 0.
    const std::string line = progress::FormatGame(game);
    EXPECT_EQ(line, "2026-12-21,10:00:00," + c.field + ",Lee,Compound Words,,,,,,0,0,,no,")
        << c.name;
    lines += line + "\n";
  }
  // The header has seven fields while these lines have fifteen; the reader must take them all the
  // same.
  folder.Write("history.csv", lines);
  const Read read = ReadBack(folder.File("history.csv"));
  ASSERT_TRUE(read.ok) << read.error;
  std::vector<std::string> names;
  for (const auto& c : cases) names.push_back(c.name);
  EXPECT_EQ(FirstNames(read.history), names);
}

}  // namespace
