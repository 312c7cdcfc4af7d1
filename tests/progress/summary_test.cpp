// What the pages say before they are drawn: each game's style the same in
// every child's report, the averages of each game and level, the words
// missed most, the dates kept, and the class's rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/program_run.h"
#include "tests/common/scratch_folder.h"
#include "tools/progress/class_page.h"
#include "tools/progress/summary.h"

namespace {

using progress::Game;

// Builds a game whose points follow from its tries: 3 for a word right at the first try, 1 at the
// second. With 1 and 1 of 5 words the score is 3 * 1 + 1 = 4 of 15.
Game Played(const std::string& first, const std::string& title, const std::string& date, int level,
            int first_try = 0, int second_try = 0, int words = 5) {
  Game game;
  game.date = date;
  game.time = "10:00:00";
  game.first_name = first;
  game.last_name = "Lee";
  game.title = title;
  game.level = level;
  // A level of -1 makes a game whose level and words are not known. The tries given still count
  // towards the score, so such a game can have points without any words.
  if (level >= 0) {
    game.words_chosen = game.words_played = words;
    game.first_try = first_try;
    game.second_try = second_try;
    game.seconds = 90;
  }
  game.score = 3 * first_try + second_try;
  game.possible = 3 * words;
  return game;
}

// Averages gives a row for each game and level, so a title played at two levels would show its
// style twice.
std::vector<int> Styles(const std::vector<Game>& games) {
  std::vector<int> styles;
  for (const progress::Average& row : progress::Averages(games)) styles.push_back(row.style);
  return styles;
}

// Whatever a child played first, a game has the same colour and marker: its
// place in the list of games; a game of one's own comes after them.
TEST(Summary, EachGameHasItsStyleInEveryReport) {
  // Anna and Ben share one title, Compound Words, and it must get style 2 for both although Anna
  // played it first and Ben last. The rows come in the order of the styles and not of play:
  // Spelling Bee is Ben's first game but his last row.
  const std::vector<Game> anna = {Played("Anna", "Compound Words", "2026-12-01", 1),
                                  Played("Anna", "Prefixes & Suffixes", "2026-12-02", 1)};
  const std::vector<Game> ben = {Played("Ben", "Spelling Bee", "2026-12-01", -1),
                                 Played("Ben", "Zov-A-Betical Order", "2026-12-02", 1),
                                 Played("Ben", "Compound Words", "2026-12-03", 1)};
  EXPECT_EQ(Styles(anna), (std::vector<int>{0, 2}));
  EXPECT_EQ(Styles(ben), (std::vector<int>{1, 2, 3}));
  // Styles 0 to 2 belong to the listed games, so 3 is the first of a child's extra titles and can
  // be named just with that child's own list.
  EXPECT_EQ(progress::TitleOfStyle(3, progress::ExtraTitles(ben)), "Spelling Bee");
}

// The games are given out of order on purpose: level 2 comes before level 1, and the oldest game
// is last. The rows must still come by level, with the unknown level at the end.
TEST(Summary, AveragesAreOfEachGameAndLevelWithTheUnknownLevelApart) {
  const std::vector<Game> games = {
      Played("Anna", "Compound Words", "2026-12-01", 2, 1, 1),
      Played("Anna", "Compound Words", "2026-12-02", 1, 4, 1),
      Played("Anna", "Compound Words", "2026-12-03", 2, 3, 0),
      Played("Anna", "Compound Words", "2026-11-01", -1, 3, 0),  // before levels were kept
  };
  const std::vector<progress::Average> rows = progress::Averages(games);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].level, 1);
  EXPECT_EQ(rows[1].level, 2);
  EXPECT_EQ(rows[1].games, 2);
  // The two games at level 2 are added up: 5 + 5 words, 1 + 3 right at the first try, 1 + 0 at the
  // second.
  EXPECT_EQ(rows[1].words_played, 10);
  EXPECT_EQ(rows[1].first_try, 4);
  EXPECT_EQ(rows[1].second_try, 1);
  // 4 points from the first game and 9 from the third; the total is kept, not the mean.
  EXPECT_EQ(rows[1].points, 13);
  EXPECT_EQ(rows[1].last_date, "2026-12-03");
  EXPECT_EQ(rows[2].level, -1);
  EXPECT_EQ(rows[2].words_played, 0);  // its words are not known
  EXPECT_EQ(rows[2].points, 9);
}

TEST(Summary, WordsMissedMostComeFirst) {
  // Three equal games that differ in their missed words alone. doghouse is missed 3 times, rainbow
  // twice and sunflower once, so a limit of 2 drops sunflower. rainbow stands first in the first
  // game, so the order found cannot pass for the order by count.
  std::vector<Game> games(3, Played("Anna", "Compound Words", "2026-12-01", 1));
  games[0].missed = {"rainbow", "doghouse"};
  games[1].missed = {"doghouse"};
  games[2].missed = {"doghouse", "sunflower", "rainbow"};
  const std::vector<progress::Missed> missed = progress::MostMissed(games, 2);
  ASSERT_EQ(missed.size(), 2u);
  EXPECT_EQ(missed[0].word, "doghouse");
  EXPECT_EQ(missed[0].times, 3);
  EXPECT_EQ(missed[1].word, "rainbow");
}

TEST(Summary, DatesAreDaysAndBoundsIncludeTheirDays) {
  double day = 0;
  ASSERT_TRUE(progress::DayNumber("2024-02-29", "12:00:00", &day));
  // Days are counted from 1970-01-01: 2024-01-01 is 19723, and 59 days later is 29 February. Noon
  // adds the half.
  EXPECT_DOUBLE_EQ(day, 19782.5);
  // The dates cover a year's end, a leap day and the day after February 2100, which has 28 days
  // although 2100 can be divided by 4.
  for (const char* date : {"1999-12-31", "2024-02-29", "2026-12-21", "2100-03-01"}) {
    ASSERT_TRUE(progress::DayNumber(date, "", &day));
    EXPECT_EQ(progress::DateOfDay(static_cast<long>(day)), date);
  }
  const std::vector<Game> games = {Played("Anna", "Compound Words", "2026-12-01", 1),
                                   Played("Anna", "Compound Words", "2026-12-05", 1),
                                   Played("Anna", "Compound Words", "2026-12-09", 1)};
  // Both bounds belong to the range, so the 5th and the 9th are in. An empty bound leaves that
  // side open, as the next two checks show.
  EXPECT_EQ(progress::Between(games, "2026-12-05", "2026-12-09").size(), 2u);
  EXPECT_EQ(progress::Between(games, "", "2026-12-05").size(), 2u);
  EXPECT_EQ(progress::Between(games, "2026-12-10", "").size(), 0u);
}

// Three machines' histories: a row for each child, whoever's machine they
// played on; a child who played only before the week is there, not played.
TEST(ClassPage, ThreeHistoriesGiveOneRowPerChild) {
  test_common::ScratchFolder folder("class_page_");
  const std::string header = progress::kHistoryHeader;
  // FormatGame gives a line without its line end, so it is added here.
  const auto line = [](const Game& game) { return progress::FormatGame(game) + "\n"; };
  folder.Write("room1.csv", header + line(Played("Anna", "Compound Words", "2026-12-18", 2, 4)) +
                                line(Played("Ben", "Zov-A-Betical Order", "2026-12-19", 1, 5)));
  folder.Write("room2.csv", header + line(Played("Anna", "Compound Words", "2026-12-20", 3, 2)) +
                                line(Played("Cleo", "Prefixes & Suffixes", "2026-12-02", 1, 1)));
  folder.Write("room3.csv", header + line(Played("Ben", "Compound Words", "2026-12-21", 1, 3)));

  std::vector<Game> games;
  for (const char* name : {"room1.csv", "room2.csv", "room3.csv"}) {
    progress::History history;
    std::string error;
    ASSERT_TRUE(progress::ReadHistory(folder.File(name), &history, &error)) << error;
    // The games are joined file by file and not by date: Anna's two lie apart, with one of Ben's
    // between them. ClassRows has to bring each child's games together.
    games.insert(games.end(), history.games.begin(), history.games.end());
  }
  const std::vector<progress::ClassRow> rows =
      progress::ClassRows(games, "2026-12-15", "2026-12-21");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].child, "Anna Lee");
  EXPECT_EQ(rows[0].games_this_week, 2);
  EXPECT_EQ(rows[0].last[2].level, 3);  // Compound Words, the later game
  // 2 of 5 words in the game of the 20th. The game of the 18th, in another file, would give 80.
  EXPECT_EQ(rows[0].last[2].first_try_percent, 40);
  // Index 0 is Prefixes & Suffixes, in the same order as the styles; Anna has not played it.
  EXPECT_FALSE(rows[0].last[0].played);
  EXPECT_EQ(rows[1].child, "Ben Lee");
  // One of Ben's games is on the 21st, the last day of the week, so that day must count.
  EXPECT_EQ(rows[1].games_this_week, 2);
  EXPECT_EQ(rows[2].child, "Cleo Lee");
  EXPECT_EQ(rows[2].games_this_week, 0);

  // The same three files now go through the program itself. --until sets the last day, which is
  // also the date in the page's file name.
  test_common::RunOptions options;
  options.args = {"--class",
                  folder.path(),
                  "a4",
                  "--until",
                  "2026-12-21",
                  folder.File("room1.csv"),
                  folder.File("room2.csv"),
                  folder.File("room3.csv")};
  const test_common::RunResult run = test_common::RunProgram(WSPROGRESS_PATH, options);
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string page = folder.File("Class 2026-12-21.pdf");
  EXPECT_NE(run.out.find("the class page (3 children) is in " + page), std::string::npos)
      << run.out;
  EXPECT_EQ(folder.Read("Class 2026-12-21.pdf").rfind("%PDF-", 0), 0u);
}

}  // namespace
