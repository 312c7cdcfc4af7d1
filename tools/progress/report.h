// A child's progress report: the share of words right at the first try of
// each game and level over the days, the averages of each game and level,
// the words missed most often, and every game as a table, over as many
// pages as it takes. Each game has its colour and marker (its place in the
// list of games), the same in every report; each level its line.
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

struct Colour {
  double r, g, b;
};
// The colour of a game's style (StyleOf in summary.h); its marker is the
// style's too.
Colour StyleColour(int style);

// `games` are the child's, in the order played; `footer` says where the
// page comes from. False with one line in *error when the PDF cannot be written.
bool WriteReport(const std::string& child, const std::vector<Game>& games, Paper paper,
                 const std::string& footer, std::FILE* out, std::string* error);

// "21 December 2026" for "2026-12-21"; the text itself if it is no date.
std::string LongDate(const std::string& date);

}  // namespace progress
