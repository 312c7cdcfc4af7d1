// The class page: several children's histories (a school's machines, a
// shared folder) on one page, a row per child: the games played this week,
// the last level and share of each game, and who has not played.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "games_list.h"
#include "tools/progress/history.h"
#include "tools/progress/report.h"

namespace progress {

struct ClassRow {
  std::string child;
  int games_this_week = 0;
  struct Last {
    bool played = false;  // this week
    int level = -1;       // of the last game this week; -1 unknown
    int first_try_percent = -1;
    int points_percent = -1;
  };
  std::array<Last, games_list::kGameCount> last{};  // per game of the list
};

// A row for each child of `games` (in name order), counting the games from
// `week_start` to `today` (YYYY-MM-DD).
std::vector<ClassRow> ClassRows(const std::vector<Game>& games, const std::string& week_start,
                                const std::string& today);

// The page, across the paper. False with one line in *error when the PDF
// cannot be written.
bool WriteClassPage(const std::vector<ClassRow>& rows, const std::string& week_start,
                    const std::string& today, Paper paper, const std::string& footer,
                    std::FILE* out, std::string* error);

}  // namespace progress
