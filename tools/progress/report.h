// One page for one child: a chart of the percentage scored in each game over
// time, one line per kind of game, and the last ten games as a table.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tools/progress/history.h"

namespace progress {

struct Paper {
  double width_pt;
  double height_pt;
};
inline constexpr Paper kA4{595.2756, 841.8898};
inline constexpr Paper kLetter{612.0, 792.0};

// `games` are the child's, in the order played; `footer` says where the
// page comes from. False with one line in *error when the PDF cannot be written.
bool WriteReport(const std::string& child, const std::vector<Game>& games, Paper paper,
                 const std::string& footer, std::FILE* out, std::string* error);

// "21 December 2026" for "2026-12-21"; the text itself if it is no date.
std::string LongDate(const std::string& date);

}  // namespace progress
