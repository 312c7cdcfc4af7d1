/*
 * Turns a list of games into the figures a report shows, without drawing and without keeping
 * anything between calls. Titles become style numbers: the place in the built-in list, or that
 * list's length plus the place among the extra titles. The same extra titles must therefore go to
 * StyleOf and TitleOfStyle, and ExtraTitles makes them. Averages and missed words are gathered in
 * ordered maps, whose key order settles the order of the result. Dates become day numbers and
 * back, so that a chart can measure time evenly.
 */
#include "tools/progress/summary.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

#include "games_list.h"

namespace progress {

namespace {

int ListPlace(const std::string& title) {
  for (int i = 0; i < games_list::kGameCount; ++i) {
    if (title == games_list::kGames[i].name) return i;
  }
  return -1;
}

// Howard Hinnant's days-from-civil, for the proleptic Gregorian calendar.
long DaysFromCivil(int year, int month, int day) {
  // January and February count as the end of the year before, which puts the leap day last in its
  // year.
  year -= month <= 2;
  const long era = (year >= 0 ? year : year - 399) / 400;
  const long year_of_era = year - era * 400;
  const long day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // Shifted so that 1970-01-01 is 0: it has era 4 and day 135080 of it, and 4 * 146097 + 135080 =
  // 719468.
  return era * 146097 + day_of_era - 719468;
}

}  // namespace

int StyleOf(const std::string& title, const std::vector<std::string>& extra_titles) {
  const int place = ListPlace(title);
  if (place >= 0) return place;
  const auto found = std::find(extra_titles.begin(), extra_titles.end(), title);
  // A title in neither list gets the number after the last extra one, for which TitleOfStyle
  // returns an empty text.
  return games_list::kGameCount + static_cast<int>(found - extra_titles.begin());
}

std::string TitleOfStyle(int style, const std::vector<std::string>& extra_titles) {
  if (style < games_list::kGameCount) return games_list::kGames[style].name;
  const std::size_t extra = static_cast<std::size_t>(style - games_list::kGameCount);
  return extra < extra_titles.size() ? extra_titles[extra] : "";
}

std::vector<std::string> ExtraTitles(const std::vector<Game>& games) {
  std::vector<std::string> titles;
  for (const Game& game : games) {
    if (ListPlace(game.title) < 0 &&
        std::find(titles.begin(), titles.end(), game.title) == titles.end()) {
      titles.push_back(game.title);
    }
  }
  return titles;
}

std::vector<Average> Averages(const std::vector<Game>& games) {
  const std::vector<std::string> extra = ExtraTitles(games);
  // Level unknown sorts after the levels.
  std::map<std::tuple<int, int>, Average> rows;
  for (const Game& game : games) {
    const int style = StyleOf(game.title, extra);
    const int level = LevelKnown(game) ? game.level : -1;
    // Only the key uses 99, to sort unknown levels last; the row itself keeps -1.
    Average& row = rows[{style, level < 0 ? 99 : level}];
    row.title = game.title;
    row.style = style;
    row.level = level;
    ++row.games;
    row.points += game.score;
    row.possible += game.possible;
    row.ended_early += game.ended_early ? 1 : 0;
    if (LevelKnown(game) && game.words_played >= 0) {
      row.words_played += game.words_played;
      // A negative count adds nothing instead of lowering the sum.
      row.first_try += std::max(game.first_try, 0);
      row.second_try += std::max(game.second_try, 0);
    }
    // YYYY-MM-DD texts sort as dates do, so the greater text is the later day.
    row.last_date = std::max(row.last_date, game.date);
  }
  std::vector<Average> averages;
  for (const auto& [key, row] : rows) averages.push_back(row);
  return averages;
}

std::vector<Missed> MostMissed(const std::vector<Game>& games, std::size_t most) {
  std::map<std::pair<std::string, std::string>, int> times;
  for (const Game& game : games) {
    // Keyed by word and title, so a word missed in two games makes two entries.
    for (const std::string& word : game.missed) ++times[{word, game.title}];
  }
  std::vector<Missed> missed;
  for (const auto& [key, count] : times) missed.push_back({key.first, key.second, count});
  // Stable, so that words missed equally often keep the map's order, by word and then by title.
  std::stable_sort(missed.begin(), missed.end(),
                   [](const Missed& a, const Missed& b) { return a.times > b.times; });
  if (missed.size() > most) missed.resize(most);
  return missed;
}

bool DayNumber(const std::string& date, const std::string& time, double* day) {
  int year = 0;
  int month = 0;
  int day_of_month = 0;
  // On failure *day is left as it was. The day is checked only against 31, whatever the month.
  if (std::sscanf(date.c_str(), "%4d-%2d-%2d", &year, &month, &day_of_month) != 3 || month < 1 ||
      month > 12 || day_of_month < 1 || day_of_month > 31) {
    return false;
  }
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  // Parts that can't be read stay 0, so an empty time means midnight; "18:00" adds 0.75.
  std::sscanf(time.c_str(), "%2d:%2d:%2d", &hours, &minutes, &seconds);
  *day = static_cast<double>(DaysFromCivil(year, month, day_of_month)) +
         (hours * 3600 + minutes * 60 + seconds) / 86400.0;
  return true;
}

std::string DateOfDay(long day) {
  // civil-from-days, the inverse of the above.
  day += 719468;
  // Division cuts towards zero, so days before the era's start are moved down first to land in the
  // era below.
  const long era = (day >= 0 ? day : day - 146096) / 146097;
  const long day_of_era = day - era * 146097;
  const long year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const long day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const long shifted_month = (5 * day_of_year + 2) / 153;
  const long day_of_month = day_of_year - (153 * shifted_month + 2) / 5 + 1;
  // Months are counted from March here: 0 to 9 become March to December, 10 and 11 January and
  // February, which belong to the next year.
  const long month = shifted_month + (shifted_month < 10 ? 3 : -9);
  const long year = year_of_era + era * 400 + (month <= 2);
  char text[64];
  std::snprintf(text, sizeof text, "%04ld-%02ld-%02ld", year, month, day_of_month);
  return text;
}

std::vector<Game> Between(const std::vector<Game>& games, const std::string& since,
                          const std::string& until) {
  std::vector<Game> chosen;
  for (const Game& game : games) {
    // Compared as text, which is right for YYYY-MM-DD; a game on the bound itself stays in.
    if (!since.empty() && game.date < since) continue;
    if (!until.empty() && game.date > until) continue;
    chosen.push_back(game);
  }
  return chosen;
}

}  // namespace progress
