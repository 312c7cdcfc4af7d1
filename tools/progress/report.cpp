// The progress page, drawn with cairo in points from the top left corner.
#include "tools/progress/report.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/printer/pdf_file.h"

namespace progress {

namespace {

constexpr double kMargin_pt = 50;
constexpr double kChartHeight_pt = 250;
constexpr double kRowHeight_pt = 19;
constexpr int kTableRows = 10;
constexpr std::size_t kMostChartGames = 50;  // more would crowd the chart
constexpr char kFont[] = "DejaVu Sans";

struct Colour {
  double r, g, b;
};
// Told apart in colour and, printed in grey, by their markers.
constexpr std::array<Colour, 4> kSeriesColours{{
    {0.00, 0.45, 0.70},  // blue
    {0.84, 0.37, 0.00},  // vermilion
    {0.00, 0.62, 0.45},  // green
    {0.80, 0.47, 0.65},  // purple
}};
constexpr Colour kInk{0.1, 0.1, 0.1};
constexpr Colour kGrey{0.45, 0.45, 0.45};
constexpr Colour kRule{0.82, 0.82, 0.82};
constexpr Colour kShade{0.94, 0.95, 0.97};

const char* const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};

void Use(cairo_t* cr, Colour colour) {
  cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
}

void Font(cairo_t* cr, double size_pt, bool bold) {
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size_pt);
}

double TextWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.x_advance;
}

enum class Align { kLeft, kCentre, kRight };

// Text on the baseline `y`, placed by `x` as `align` says.
void Text(cairo_t* cr, const std::string& text, double x, double y, Align align = Align::kLeft) {
  double width = TextWidth(cr, text);
  if (align == Align::kCentre) x -= width / 2;
  if (align == Align::kRight) x -= width;
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

void Marker(cairo_t* cr, int series, double x, double y) {
  constexpr double r = 3.6;
  cairo_new_sub_path(cr);
  switch (series % 4) {
    case 0:
      cairo_arc(cr, x, y, r, 0, 6.2832);
      break;
    case 1:
      cairo_rectangle(cr, x - r, y - r, 2 * r, 2 * r);
      break;
    case 2:
      cairo_move_to(cr, x, y - r * 1.2);
      cairo_line_to(cr, x + r * 1.1, y + r * 0.8);
      cairo_line_to(cr, x - r * 1.1, y + r * 0.8);
      cairo_close_path(cr);
      break;
    default:
      cairo_move_to(cr, x, y - r * 1.3);
      cairo_line_to(cr, x + r * 1.3, y);
      cairo_line_to(cr, x, y + r * 1.3);
      cairo_line_to(cr, x - r * 1.3, y);
      cairo_close_path(cr);
      break;
  }
  cairo_fill(cr);
}

std::string ShortDate(const std::string& date) {
  const std::string long_date = LongDate(date);
  // "21 December 2026" -> "21 Dec"
  std::size_t space = long_date.find(' ');
  if (space == std::string::npos || long_date.size() < space + 4) return date;
  return long_date.substr(0, space + 4);
}

std::vector<std::string> Titles(const std::vector<Game>& games) {
  std::vector<std::string> titles;
  for (const Game& game : games) {
    if (std::find(titles.begin(), titles.end(), game.title) == titles.end()) {
      titles.push_back(game.title);
    }
  }
  return titles;
}

int SeriesOf(const std::vector<std::string>& titles, const std::string& title) {
  return static_cast<int>(std::find(titles.begin(), titles.end(), title) - titles.begin());
}

// Returns the y below what it drew.
double DrawHeading(cairo_t* cr, const std::string& child, const std::vector<Game>& games,
                   Paper paper) {
  constexpr double kTitle_pt = 22;
  constexpr double kGap_pt = 12;  // between the title and the label beside it
  double y = kMargin_pt + kTitle_pt;
  const std::string label = "Word Skills";
  Font(cr, 10, false);
  const double room_pt = paper.width_pt - 2 * kMargin_pt - TextWidth(cr, label) - kGap_pt;
  Use(cr, kGrey);
  Text(cr, label, paper.width_pt - kMargin_pt, y, Align::kRight);
  // A long name makes the title smaller rather than run into the label.
  const std::string title = "Progress of " + child;
  Font(cr, kTitle_pt, true);
  const double width_pt = TextWidth(cr, title);
  if (width_pt > room_pt) Font(cr, kTitle_pt * room_pt / width_pt, true);
  Use(cr, kInk);
  Text(cr, title, kMargin_pt, y);
  y += 22;
  Font(cr, 12, false);
  Use(cr, kInk);
  const std::string count = games.size() == 1 ? "1 game" : std::to_string(games.size()) + " games";
  const std::string first = LongDate(games.front().date);
  const std::string last = LongDate(games.back().date);
  Text(cr, count + (first == last ? " on " + first : " from " + first + " to " + last), kMargin_pt,
       y);
  return y + 16;
}

double DrawChart(cairo_t* cr, const std::vector<Game>& all_games, Paper paper, double top) {
  const std::size_t from =
      all_games.size() > kMostChartGames ? all_games.size() - kMostChartGames : 0;
  const std::vector<Game> games(all_games.begin() + static_cast<long>(from), all_games.end());
  const std::vector<std::string> titles = Titles(games);

  double y = top + 20;
  Use(cr, kInk);
  Font(cr, 13, true);
  Text(cr, "Score in percent, game by game", kMargin_pt, y);
  Font(cr, 10, false);
  Use(cr, kGrey);
  Text(cr,
       from > 0 ? "the last " + std::to_string(games.size()) + " games, oldest on the left"
                : "oldest on the left, newest on the right",
       paper.width_pt - kMargin_pt, y, Align::kRight);

  // The legend: one marker and name per game, with how often it was played
  // and the last score, in as many rows as it needs.
  y += 20;
  double x = kMargin_pt;
  for (std::size_t i = 0; i < titles.size(); ++i) {
    int played = 0;
    int last_percent = -1;
    for (const Game& game : games) {
      if (game.title != titles[i]) continue;
      ++played;
      if (Percent(game) >= 0) last_percent = Percent(game);
    }
    const std::string note =
        " (" + std::to_string(played) + (played == 1 ? " game" : " games") +
        (last_percent >= 0 ? ", last " + std::to_string(last_percent) + " %" : "") + ")";
    Font(cr, 11, false);
    const double width = 28 + TextWidth(cr, titles[i]);
    Font(cr, 10, false);
    const double note_width = TextWidth(cr, note);
    if (x > kMargin_pt && x + width + note_width > paper.width_pt - kMargin_pt) {
      x = kMargin_pt;
      y += 16;
    }
    const Colour colour = kSeriesColours[i % kSeriesColours.size()];
    Use(cr, colour);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, x, y - 4);
    cairo_line_to(cr, x + 22, y - 4);
    cairo_stroke(cr);
    Marker(cr, static_cast<int>(i), x + 11, y - 4);
    Use(cr, kInk);
    Font(cr, 11, false);
    Text(cr, titles[i], x + 28, y);
    Use(cr, kGrey);
    Font(cr, 10, false);
    Text(cr, note, x + width, y);
    x += width + note_width + 20;
  }

  // The plot: 0 to 100 percent up, the games in turn across.
  const double plot_left = kMargin_pt + 40;
  const double plot_right = paper.width_pt - kMargin_pt - 8;
  const double plot_top = y + 18;
  const double plot_bottom = plot_top + kChartHeight_pt;
  const auto y_of = [&](int percent) {
    return plot_bottom - (plot_bottom - plot_top) * percent / 100.0;
  };
  const auto x_of = [&](std::size_t index) {
    if (games.size() == 1) return (plot_left + plot_right) / 2;
    return plot_left + 10 + (plot_right - plot_left - 20) * index / (games.size() - 1.0);
  };
  Font(cr, 10, false);
  cairo_set_line_width(cr, 0.8);
  for (int percent = 0; percent <= 100; percent += 25) {
    Use(cr, percent == 0 ? kGrey : kRule);
    cairo_move_to(cr, plot_left, y_of(percent));
    cairo_line_to(cr, plot_right, y_of(percent));
    cairo_stroke(cr);
    Use(cr, kGrey);
    Text(cr, std::to_string(percent) + " %", plot_left - 6, y_of(percent) + 3.5, Align::kRight);
  }
  // A date under the first game of each day, where there is room.
  double last_label_end = -1e9;
  for (std::size_t i = 0; i < games.size(); ++i) {
    if (i > 0 && games[i].date == games[i - 1].date) continue;
    const std::string label = ShortDate(games[i].date);
    const double width = TextWidth(cr, label);
    const double left = std::max(x_of(i) - width / 2, plot_left - 10);
    if (left < last_label_end + 8) continue;
    Use(cr, kGrey);
    cairo_move_to(cr, x_of(i), plot_bottom);
    cairo_line_to(cr, x_of(i), plot_bottom + 4);
    cairo_stroke(cr);
    Text(cr, label, left, plot_bottom + 16);
    last_label_end = left + width;
  }
  // Each game's line, then its points over it.
  for (std::size_t series = 0; series < titles.size(); ++series) {
    const Colour colour = kSeriesColours[series % kSeriesColours.size()];
    Use(cr, colour);
    cairo_set_line_width(cr, 1.8);
    bool drawing = false;
    for (std::size_t i = 0; i < games.size(); ++i) {
      const int percent = Percent(games[i]);
      if (games[i].title != titles[series] || percent < 0) continue;
      if (drawing) {
        cairo_line_to(cr, x_of(i), y_of(percent));
      } else {
        cairo_move_to(cr, x_of(i), y_of(percent));
        drawing = true;
      }
    }
    cairo_stroke(cr);
    for (std::size_t i = 0; i < games.size(); ++i) {
      const int percent = Percent(games[i]);
      if (games[i].title != titles[series] || percent < 0) continue;
      Marker(cr, static_cast<int>(series), x_of(i), y_of(percent));
    }
  }
  return plot_bottom + 30;
}

double DrawTable(cairo_t* cr, const std::vector<Game>& games, Paper paper, double top) {
  const std::vector<std::string> titles = Titles(games);
  double y = top + 20;
  Use(cr, kInk);
  Font(cr, 13, true);
  const int rows = std::min<int>(kTableRows, static_cast<int>(games.size()));
  Text(cr,
       rows == 1 ? "The last game" : "The last " + std::to_string(rows) + " games, newest first",
       kMargin_pt, y);
  y += 12;
  const double width = paper.width_pt - 2 * kMargin_pt;
  // Columns: date, time, game, score, percent.
  const double column[] = {kMargin_pt + 6, kMargin_pt + 130, kMargin_pt + 180,
                           kMargin_pt + width - 120, kMargin_pt + width - 8};
  Font(cr, 10, true);
  Use(cr, kGrey);
  y += kRowHeight_pt - 5;
  Text(cr, "Date", column[0], y);
  Text(cr, "Time", column[1], y);
  Text(cr, "Game", column[2], y);
  Text(cr, "Score", column[3], y, Align::kRight);
  Text(cr, "Percent", column[4], y, Align::kRight);
  y += 5;
  Use(cr, kGrey);
  cairo_set_line_width(cr, 0.8);
  cairo_move_to(cr, kMargin_pt, y);
  cairo_line_to(cr, kMargin_pt + width, y);
  cairo_stroke(cr);
  Font(cr, 11, false);
  for (int row = 0; row < rows; ++row) {
    const Game& game = games[games.size() - 1 - static_cast<std::size_t>(row)];
    if (row % 2 == 1) {
      Use(cr, kShade);
      cairo_rectangle(cr, kMargin_pt, y, width, kRowHeight_pt);
      cairo_fill(cr);
    }
    const double baseline = y + kRowHeight_pt - 5.5;
    Use(cr, kInk);
    Text(cr, LongDate(game.date), column[0], baseline);
    Text(cr, game.time.substr(0, 5), column[1], baseline);
    const int series = SeriesOf(titles, game.title);
    Use(cr, kSeriesColours[static_cast<std::size_t>(series) % kSeriesColours.size()]);
    Marker(cr, series, column[2] + 3, baseline - 4);
    Use(cr, kInk);
    Text(cr, game.title, column[2] + 14, baseline);
    Text(cr, std::to_string(game.score) + " of " + std::to_string(game.possible), column[3],
         baseline, Align::kRight);
    const int percent = Percent(game);
    Text(cr, percent < 0 ? "-" : std::to_string(percent) + " %", column[4], baseline,
         Align::kRight);
    y += kRowHeight_pt;
  }
  return y;
}

}  // namespace

std::string LongDate(const std::string& date) {
  int year = 0;
  int month = 0;
  int day = 0;
  if (std::sscanf(date.c_str(), "%4d-%2d-%2d", &year, &month, &day) != 3 || month < 1 ||
      month > 12) {
    return date;
  }
  return std::to_string(day) + " " + kMonths[month - 1] + " " + std::to_string(year);
}

bool WriteReport(const std::string& child, const std::vector<Game>& games, Paper paper,
                 const std::string& footer, std::FILE* out, std::string* error) {
  if (games.empty()) {
    *error = "no games of " + child;
    return false;
  }
  cairo_surface_t* surface = vpc::PdfOnFile(out, paper.width_pt, paper.height_pt);
  const std::string title = "Word Skills: progress of " + child;
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_t* cr = cairo_create(surface);
  double y = DrawHeading(cr, child, games, paper);
  y = DrawChart(cr, games, paper, y);
  DrawTable(cr, games, paper, y);
  Font(cr, 8.5, false);
  Use(cr, kGrey);
  Text(cr, footer, kMargin_pt, paper.height_pt - kMargin_pt / 2);
  cairo_show_page(cr);
  cairo_destroy(cr);
  return vpc::FinishPdf(surface, out, "the report", error);
}

}  // namespace progress
