// The history as the driver writes it and the report reads it: both forms
// of line in one file, and what is not a game left out.
#include <gtest/gtest.h>

#include <string>

#include "tests/common/scratch_folder.h"
#include "tools/progress/history.h"

namespace {

// Writes history text to a file, reads it back through ReadHistory and checks which lines became
// games and which were counted as skipped. Read does the round trip for both tests and returns the
// history by value, so nothing points into the folder once the call is over. It reports a failed
// read with EXPECT, because ASSERT cannot be used in a function that returns a value; the tests
// then check the number of games before they index them.
progress::History Read(const std::string& text) {
  test_common::ScratchFolder folder("history_");
  folder.Write("history.csv", text);
  progress::History history;
  std::string error;
  EXPECT_TRUE(progress::ReadHistory(folder.File("history.csv"), &history, &error)) << error;
  return history;
}

TEST(History, OldLinesAndNewLinesMakeOneHistory) {
  progress::Game game;
  game.date = "2026-12-21";
  game.time = "10:15:00";
  game.first_name = "Anna";
  game.last_name = "Smith";
  game.title = "Compound Words";
  game.level = 2;
  game.words_chosen = 5;
  game.words_played = 3;
  game.first_try = 1;
  game.second_try = 1;
  game.score = 4;
  game.possible = 9;
  game.seconds = 84;
  game.ended_early = true;
  // The second word holds a comma and quotes, so it comes back whole only if the writer quotes the
  // field and the reader undoes it.
  game.missed = {"doghouse", "a, \"b\""};
  const std::string old_form =
      "date,time,first_name,last_name,game,score,possible\n"
      "2026-12-20,09:00:00,Anna,Smith,Compound Words,9,12\r\n";
  // The newer header ends up in the middle of the file, after an old game. It must be taken for a
  // header there: skipped_lines is 0 and there are two games.
  const progress::History history =
      Read(old_form + progress::kHistoryHeader + progress::FormatGame(game) + "\n");
  ASSERT_EQ(history.games.size(), 2u);
  EXPECT_EQ(history.skipped_lines, 0);

  const progress::Game& old = history.games[0];
  EXPECT_FALSE(progress::LevelKnown(old));
  EXPECT_EQ(old.score, 9);
  // 9 of 12 points is 75 percent, which needs just the score and the possible points that old
  // lines have.
  EXPECT_EQ(progress::Percent(old), 75);
  // -1 means there is no figure: an old line does not tell how many words were played.
  EXPECT_EQ(progress::FirstTryPercent(old), -1);

  const progress::Game& read = history.games[1];
  // Comparing the written lines covers each field that is stored, without naming them one by one.
  EXPECT_EQ(progress::FormatGame(read), progress::FormatGame(game));
  EXPECT_EQ(read.missed, game.missed);
  EXPECT_TRUE(read.ended_early);
  // 1 of 3 words played is 33.3, given as 33; the 5 words chosen do not count here.
  EXPECT_EQ(progress::FirstTryPercent(read), 33);
}

TEST(History, LinesThatAreNoGameAreCountedAndLeftOut) {
  // Each line must fail as a whole. In the third, for example, 3 right at the first try and 1 at
  // the second make 4 words, but 3 were played.
  const char* const bad[] = {
      "2026-12-21,10:00:00,Anna,Smith,Compound Words,4,no,3,1,1,4,9,84,no,",  // a level that is no
                                                                              // number
      "2026-12-21,10:00:00,Anna,Smith,Compound Words,7,5,3,1,1,4,9,84,no,",   // no such level
      "2026-12-21,10:00:00,Anna,Smith,Compound Words,2,5,3,3,1,4,9,84,no,",   // more right than
                                                                              // played
      "2026-12-21,10:00:00,Anna,Smith,Compound Words,2,5,3,1,1,4,9,84,maybe,",
      "2026-12-21,10:00:00,Anna,Smith,Compound Words,2,5,3,1,1,,9,84,no,",  // no score
      "2026-12-21,10:00:00,Anna,Smith,Compound Words,9",
      "21.12.2026,10:00:00,Anna,Smith,Compound Words,9,12",
  };
  std::string text = progress::kHistoryHeader;
  for (const char* line : bad) text += std::string(line) + "\n";
  // Blank level and word counts are allowed, unlike the blank score above. Being last, this line
  // also shows that seven bad lines do not stop the reader.
  text += "2026-12-21,10:00:00,Anna,Smith,Compound Words,,,,,,3,9,,no,\n";  // a game of its own
  const progress::History history = Read(text);
  EXPECT_EQ(history.skipped_lines, static_cast<int>(std::size(bad)));
  ASSERT_EQ(history.games.size(), 1u);
  EXPECT_FALSE(progress::LevelKnown(history.games[0]));
  EXPECT_EQ(history.games[0].score, 3);
}

}  // namespace
