// What a report says of a child's games, before it is drawn: each game's
// colour and marker (the same in every report: the game's place in the list
// of games), the averages of each game and level, and the words missed most.
#pragma once

#include <string>
#include <vector>

#include "tools/progress/history.h"

namespace progress {

// A game's place among the styles: the list of games' order, then any other
// title (a game of one's own) in the order of `extra_titles`.
int StyleOf(const std::string& title, const std::vector<std::string>& extra_titles);
// The title that has the style.
std::string TitleOfStyle(int style, const std::vector<std::string>& extra_titles);
// The titles of `games` that the list of games does not have, in the order played.
std::vector<std::string> ExtraTitles(const std::vector<Game>& games);

// One row of the averages: a game at one level (-1: level unknown).
struct Average {
  std::string title;
  int style = 0;
  int level = -1;
  int games = 0;
  int words_played = 0;
  int first_try = 0;
  int second_try = 0;
  int points = 0;
  int possible = 0;
  int ended_early = 0;
  std::string last_date;
};
// In the list of games' order, then by level (unknown last).
std::vector<Average> Averages(const std::vector<Game>& games);

struct Missed {
  std::string word;
  std::string title;
  int times = 0;
};
// The words missed most often, most first (then in ABC order), at most `most`.
std::vector<Missed> MostMissed(const std::vector<Game>& games, std::size_t most);

// Days since 1970-01-01 for a YYYY-MM-DD date, with the time of day as the
// fraction; false when it is no date.
bool DayNumber(const std::string& date, const std::string& time, double* day);
// "2026-12-21" for a day number.
std::string DateOfDay(long day);

// The games between `since` and `until` (YYYY-MM-DD, either empty for no
// bound), both days included.
std::vector<Game> Between(const std::vector<Game>& games, const std::string& since,
                          const std::string& until);

}  // namespace progress
