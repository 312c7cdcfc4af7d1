// The progress pages, drawn with cairo in points from the top left corner.
// The layout runs twice: once on a recording surface to count the pages,
// then into the PDF with "page N of M" at the foot of each.
#include "tools/progress/report.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "platform/printer/pdf_file.h"
#include "tools/progress/summary.h"

namespace progress {

namespace {

// The footer's baseline lies inside the bottom margin, at half its height, so content ends 50 + 30
// = 80 points above the paper's lower edge.
constexpr double kMargin_pt = 50;
constexpr double kFooter_pt = 30;  // kept free above the bottom margin
// The plot alone, from the 0 % line to the 100 % line, which makes one percent 1.9 points; legend
// and dates need room beyond it.
constexpr double kChartHeight_pt = 190;
constexpr double kRowHeight_pt = 15;
// Twelve words fill the three columns of DrawMissed with four rows each.
constexpr std::size_t kMostMissedShown = 12;
constexpr char kFont[] = "DejaVu Sans";

// Told apart in colour and, printed in grey, by their markers; one per game
// of the list of games, in its order, then the games of one's own.
constexpr std::array<Colour, 6> kStyleColours{{
    {0.00, 0.45, 0.70},  // blue
    {0.84, 0.37, 0.00},  // vermilion
    {0.00, 0.62, 0.45},  // green
    {0.80, 0.47, 0.65},  // purple
    {0.90, 0.62, 0.00},  // orange
    {0.35, 0.70, 0.90},  // sky blue
}};
constexpr Colour kInk{0.1, 0.1, 0.1};
constexpr Colour kGrey{0.45, 0.45, 0.45};
constexpr Colour kRule{0.82, 0.82, 0.82};
constexpr Colour kShade{0.94, 0.95, 0.97};

// Indexed by month - 1, so LongDate checks the range first. ShortDate keeps three letters of a
// name, which even "May" has.
const char* const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};

void Use(cairo_t* cr, Colour colour) {
  cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
}

// The choice stays on the context until the next call, and TextWidth measures with it, so the font
// has to be set before any text is measured or placed.
void Font(cairo_t* cr, double size_pt, bool bold) {
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size_pt);
}

// The advance, not the inked width, so spaces at the ends count too. It holds only for the font
// selected at the moment.
double TextWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.x_advance;
}

enum class Align { kLeft, kCentre, kRight };

// Text on the baseline `y`, placed by `x` as `align` says.
void Text(cairo_t* cr, const std::string& text, double x, double y, Align align = Align::kLeft) {
  // `x` is the left edge, the middle or the right edge: with x = 300 and a text 40 wide, drawing
  // starts at 300, 280 or 260.
  double width = TextWidth(cr, text);
  if (align == Align::kCentre) x -= width / 2;
  if (align == Align::kRight) x -= width;
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

// Text cut with "..." to fit `width`.
std::string Fitted(cairo_t* cr, const std::string& text, double width) {
  if (TextWidth(cr, text) <= width) return text;
  std::string cut = text;
  while (!cut.empty() && TextWidth(cr, cut + "...") > width) {
    cut.pop_back();
    while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) cut.pop_back();
  }
  // When not even the dots fit, `cut` is empty by now and "..." comes back alone, wider than
  // asked.
  return cut + "...";
}

// Fills a shape about 7 points across around (x, y) in the colour already set, so callers call Use
// first. Text beside a marker passes its baseline less 3.5 to centre the shape on the letters.
void Marker(cairo_t* cr, int style, double x, double y) {
  constexpr double r = 3.4;
  // Text drawn earlier leaves a current point behind, and cairo_arc would join it to the circle
  // with a line.
  cairo_new_sub_path(cr);
  // Six shapes, as many as kStyleColours has colours, so both repeat together: style 7 has the
  // square and the vermilion of style 1.
  switch (style % 6) {
    case 0:
      cairo_arc(cr, x, y, r, 0, 2 * M_PI);
      break;
    case 1:
      cairo_rectangle(cr, x - r, y - r, 2 * r, 2 * r);
      break;
    case 2:
      // y grows downwards, so subtracting moves up: this triangle points up and the one of case 4
      // points down.
      cairo_move_to(cr, x, y - r * 1.2);
      cairo_line_to(cr, x + r * 1.1, y + r * 0.8);
      cairo_line_to(cr, x - r * 1.1, y + r * 0.8);
      cairo_close_path(cr);
      break;
    case 3:
      cairo_move_to(cr, x, y - r * 1.3);
      cairo_line_to(cr, x + r * 1.3, y);
      cairo_line_to(cr, x, y + r * 1.3);
      cairo_line_to(cr, x - r * 1.3, y);
      cairo_close_path(cr);
      break;
    case 4:
      cairo_move_to(cr, x, y + r * 1.2);
      cairo_line_to(cr, x + r * 1.1, y - r * 0.8);
      cairo_line_to(cr, x - r * 1.1, y - r * 0.8);
      cairo_close_path(cr);
      break;
    default:
      cairo_rectangle(cr, x - r * 1.3, y - r * 0.5, 2.6 * r, r);
      break;
  }
  cairo_fill(cr);
}

// Each level its own line: solid, dashed, dotted.
void LevelDash(cairo_t* cr, int level) {
  // Lengths in points, drawn and left out in turn.
  static const double kDashed[] = {5.0, 3.0};
  static const double kDotted[] = {1.2, 2.4};
  if (level == 2) {
    cairo_set_dash(cr, kDashed, 2, 0);
  } else if (level == 3) {
    cairo_set_dash(cr, kDotted, 2, 0);
  } else {
    // No dashes at all means a solid line. Callers pass level 1 after their strokes to get back
    // here, since the pattern stays on the context.
    cairo_set_dash(cr, nullptr, 0, 0);
  }
}

std::string ShortDate(const std::string& date) {
  const std::string long_date = LongDate(date);
  // "21 December 2026" -> "21 Dec"
  std::size_t space = long_date.find(' ');
  // The day, the space and three letters are kept: in "5 May 2026" the space is at 1, so the first
  // 5 characters stay, "5 May".
  if (space == std::string::npos || long_date.size() < space + 4) return date;
  return long_date.substr(0, space + 4);
}

std::string MediumDate(const std::string& date) {
  const std::string long_date = LongDate(date);
  const std::size_t last_space = long_date.rfind(' ');
  // LongDate hands back its argument when it can't read it, so equality means there is no year to
  // add. Otherwise "21 Dec" gains " 2026" from the last space on.
  if (long_date == date || last_space == std::string::npos) return date;
  return ShortDate(date) + long_date.substr(last_space);
}

std::string Share(int part, int whole) {
  if (whole <= 0) return "-";
  // Half the whole is added before the integer division to round to the nearest percent: 2 of 3
  // gives (200 + 1) / 3 = 67. A whole of 0 has left above, before it could divide.
  return std::to_string((part * 100 + whole / 2) / whole) + " %";
}

std::string Took(int seconds) {
  // A negative time prints as nothing. Minutes are not carried into hours, so 3725 seconds read
  // "62:05".
  if (seconds < 0) return "";
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  return text;
}

// The pages as they are laid out.
struct Layout {
  // Borrowed: WriteReport creates and destroys the context of each pass.
  cairo_t* cr;
  Paper paper;
  std::string child;
  std::string footer;
  // The page being drawn, from 1. After the layout it is the total, which the first pass hands to
  // the second.
  int pages = 1;
  int page_count = 0;     // known in the second pass
  bool counting = false;  // the first pass: the long table is counted, not drawn
  // How far down the page is filled. Each section starts from it and moves it on, and NewPage sets
  // it back to the top.
  double y = 0;

  // The x of the text area's right edge, not a width.
  double Right() const { return paper.width_pt - kMargin_pt; }
  // The lowest y that rows may reach: 841.9 - 80 = 761.9 on A4.
  double Bottom() const { return paper.height_pt - kMargin_pt - kFooter_pt; }
};

// Drawn when a page is finished: by NewPage for the page it leaves and by LayOut for the last one.
void DrawFooter(Layout* page) {
  cairo_t* cr = page->cr;
  Font(cr, 8.5, false);
  Use(cr, kGrey);
  const double y = page->paper.height_pt - kMargin_pt / 2;
  Text(cr, page->footer, kMargin_pt, y);
  // A report of one page goes unnumbered, and so does the first pass, where the count is still 0.
  if (page->page_count > 1) {
    Text(cr, "Page " + std::to_string(page->pages) + " of " + std::to_string(page->page_count),
         page->Right(), y, Align::kRight);
  }
}

void NewPage(Layout* page) {
  // The footer comes before cairo_show_page, which ends the page, and before the count goes up, so
  // that it bears the number of the page it closes.
  DrawFooter(page);
  cairo_show_page(page->cr);
  ++page->pages;
  cairo_t* cr = page->cr;
  // The heading's baseline is at 66 and content goes on from 78. DrawTable adds up the same 16 and
  // 12 when it counts pages, so a change here has to be made there too.
  page->y = kMargin_pt + 16;
  Use(cr, kInk);
  Font(cr, 13, true);
  Text(cr, "Progress of " + page->child + " (continued)", kMargin_pt, page->y);
  page->y += 12;
}

// A section's heading, on a new page when `needed` points would not fit.
void Section(Layout* page, const std::string& title, const std::string& note, double needed) {
  // The 34 points are the section's own: 26 down to the title's baseline and 8 below it. Testing
  // them together with `needed` keeps a heading from standing alone at the foot of a page.
  if (page->y + 34 + needed > page->Bottom()) NewPage(page);
  cairo_t* cr = page->cr;
  page->y += 26;
  Use(cr, kInk);
  Font(cr, 13, true);
  Text(cr, title, kMargin_pt, page->y);
  if (!note.empty()) {
    Font(cr, 9.5, false);
    Use(cr, kGrey);
    Text(cr, note, page->Right(), page->y, Align::kRight);
  }
  page->y += 8;
}

// Reads the first and the last game, so `games` must not be empty; WriteReport turns an empty list
// away before any layout. The dates are the report's range only because the games come in the
// order played.
void DrawHeading(Layout* page, const std::vector<Game>& games) {
  cairo_t* cr = page->cr;
  constexpr double kTitle_pt = 22;
  constexpr double kGap_pt = 12;  // between the title and the label beside it
  double y = kMargin_pt + kTitle_pt;
  const std::string label = "Word Skills";
  Font(cr, 10, false);
  // Measured while the label's 10 point font is still selected; after the title's font is set the
  // width would be wrong.
  const double room_pt = page->Right() - kMargin_pt - TextWidth(cr, label) - kGap_pt;
  Use(cr, kGrey);
  Text(cr, label, page->Right(), y, Align::kRight);
  // A long name makes the title smaller rather than run into the label.
  const std::string title = "Progress of " + page->child;
  Font(cr, kTitle_pt, true);
  const double width_pt = TextWidth(cr, title);
  // Width grows about in step with the font size, so the ratio gives the size that fits: a title
  // 600 wide with room for 400 is set at 22 * 400 / 600 = 14.7 points.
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
  page->y = y;
}

// One line of the chart: a game at a level.
struct Series {
  // A number from StyleOf, which settles both colour and marker.
  int style;
  int level;
  std::vector<std::pair<double, int>> points;  // day, percent
};

// Groups the games by style and level. Points keep the order of `games`, so a line runs forward in
// time as long as the games do.
std::vector<Series> ChartSeries(const std::vector<Game>& games,
                                const std::vector<std::string>& extra) {
  std::vector<Series> series;
  for (const Game& game : games) {
    const int percent = FirstTryPercent(game);
    double day = 0;
    // A game without a percentage, a level of 1 or more, or a readable date has no place on the
    // chart and is passed over; the table still lists it.
    if (percent < 0 || game.level < 1 || !DayNumber(game.date, game.time, &day)) continue;
    const int style = StyleOf(game.title, extra);
    auto found = std::find_if(series.begin(), series.end(), [&](const Series& s) {
      return s.style == style && s.level == game.level;
    });
    if (found == series.end()) {
      series.push_back({style, game.level, {}});
      // push_back may move the vector's elements, which makes the old iterator invalid, so it is
      // taken anew.
      found = series.end() - 1;
    }
    found->points.push_back({day, percent});
  }
  // Sorted so that the legend and the drawing order do not hang on which game was played first.
  std::sort(series.begin(), series.end(), [](const Series& a, const Series& b) {
    return a.style != b.style ? a.style < b.style : a.level < b.level;
  });
  return series;
}

void DrawChart(Layout* page, const std::vector<Game>& games,
               const std::vector<std::string>& extra) {
  cairo_t* cr = page->cr;
  const std::vector<Series> series = ChartSeries(games, extra);
  // Section may turn the page, so page->y is read only after it. The 60 points beyond the plot are
  // for the legend above and the dates below.
  Section(page, "Words right at the first try", "each game at each level, by date",
          kChartHeight_pt + 60);
  // Without points there is no first or last day to scale by, so a sentence takes the chart's
  // place.
  if (series.empty()) {
    page->y += 16;
    Font(cr, 10.5, false);
    Use(cr, kGrey);
    Text(cr, "None of these games tells its words (they were played before levels were kept).",
         kMargin_pt, page->y);
    return;
  }

  // The legend: a marker and a colour for each game, a line for each level.
  double y = page->y + 16;
  double x = kMargin_pt;
  std::vector<int> styles;
  std::vector<int> levels;
  for (const Series& s : series) {
    if (std::find(styles.begin(), styles.end(), s.style) == styles.end()) styles.push_back(s.style);
    if (std::find(levels.begin(), levels.end(), s.level) == levels.end()) levels.push_back(s.level);
  }
  // The styles are in order already, as the series are sorted by style first, but levels start
  // over with each style and need their own sort.
  std::sort(levels.begin(), levels.end());
  Font(cr, 10.5, false);
  for (int style : styles) {
    const std::string title = TitleOfStyle(style, extra);
    const double width = 18 + TextWidth(cr, title);
    // An entry goes to a new line when it would pass the right edge, unless it is the first of its
    // line: one too wide for any line would otherwise leave an empty line above it.
    if (x > kMargin_pt && x + width > page->Right()) {
      x = kMargin_pt;
      y += 15;
    }
    Use(cr, StyleColour(style));
    Marker(cr, style, x + 5, y - 3.5);
    Use(cr, kInk);
    Text(cr, title, x + 14, y);
    x += width + 16;
  }
  // The levels go on along the same line as the titles, with the same wrapping.
  for (int level : levels) {
    const std::string label = "level " + std::to_string(level);
    const double width = 30 + TextWidth(cr, label);
    if (x > kMargin_pt && x + width > page->Right()) {
      x = kMargin_pt;
      y += 15;
    }
    Use(cr, kInk);
    cairo_set_line_width(cr, 1.6);
    LevelDash(cr, level);
    cairo_move_to(cr, x, y - 3.5);
    cairo_line_to(cr, x + 24, y - 3.5);
    cairo_stroke(cr);
    // Back to solid, or the grid lines below would take the last level's dashes.
    LevelDash(cr, 1);
    Text(cr, label, x + 28, y);
    x += width + 14;
  }

  // The plot: 0 to 100 percent up, the days across as days.
  const double plot_left = kMargin_pt + 40;
  // The 40 points on the left hold the percent labels, which end 6 points short of the plot.
  const double plot_right = page->Right() - 8;
  const double plot_top = y + 16;
  const double plot_bottom = plot_top + kChartHeight_pt;
  // Beyond any real day on either side, so the first point replaces both.
  double first_day = 1e18;
  double last_day = -1e18;
  for (const Series& s : series) {
    for (const auto& [day, percent] : s.points) {
      // Widened to whole days: a single game at day 20000.75 gives 20000 to 20001, a span of 1,
      // and stands at three quarters of the width.
      first_day = std::min(first_day, std::floor(day));
      last_day = std::max(last_day, std::floor(day) + 1);
    }
  }
  const double span = std::max(1.0, last_day - first_day);
  // Ten points stay free at either end so that markers at the edges keep inside the plot.
  const auto x_of = [&](double day) {
    return plot_left + 10 + (plot_right - plot_left - 20) * (day - first_day) / span;
  };
  // Subtracted from the bottom because y grows downwards: 50 percent lies 95 points above the 0 %
  // line.
  const auto y_of = [&](int percent) {
    return plot_bottom - (plot_bottom - plot_top) * percent / 100.0;
  };
  Font(cr, 9.5, false);
  cairo_set_line_width(cr, 0.8);
  for (int percent = 0; percent <= 100; percent += 25) {
    Use(cr, percent == 0 ? kGrey : kRule);
    cairo_move_to(cr, plot_left, y_of(percent));
    cairo_line_to(cr, plot_right, y_of(percent));
    cairo_stroke(cr);
    Use(cr, kGrey);
    Text(cr, std::to_string(percent) + " %", plot_left - 6, y_of(percent) + 3.5, Align::kRight);
  }
  // Dates under the days, as many as fit: every day, week, month or so.
  const double label_width = TextWidth(cr, "30 Sep") + 14;
  // How many labels fit side by side, at least one.
  const int room = std::max(1, static_cast<int>((plot_right - plot_left) / label_width));
  int step = 1;
  // Takes the first step that needs no more labels than fit: 60 days with room for 10 tries 60,
  // then 30, then 60 / 7 = 8.6 and settles on 7. If none is enough, the last one, 728, stays.
  for (int candidate : {1, 2, 7, 14, 28, 56, 91, 182, 364, 728}) {
    step = candidate;
    if (span / candidate <= room) break;
  }
  for (long day = static_cast<long>(first_day); day <= static_cast<long>(last_day); day += step) {
    // Half a day on, so the tick stands in the middle of its day, at noon.
    const double x_day = x_of(static_cast<double>(day) + 0.5);
    if (x_day > plot_right) break;
    Use(cr, kGrey);
    cairo_move_to(cr, x_day, plot_bottom);
    cairo_line_to(cr, x_day, plot_bottom + 4);
    cairo_stroke(cr);
    std::string label = ShortDate(DateOfDay(day));
    // Over a long span the day of the month is dropped for the year: "21 Dec 2026" is cut after
    // its first space to "Dec 2026".
    if (span > 300)
      label = MediumDate(DateOfDay(day)).substr(ShortDate(DateOfDay(day)).find(' ') + 1);
    Text(cr, label, x_day, plot_bottom + 15, Align::kCentre);
  }
  // Each series' line, then its points over it.
  for (const Series& s : series) {
    Use(cr, StyleColour(s.style));
    cairo_set_line_width(cr, 1.6);
    LevelDash(cr, s.level);
    // A series with one game only moves to its point, which strokes nothing; its marker alone
    // shows it.
    for (std::size_t i = 0; i < s.points.size(); ++i) {
      const double px = x_of(s.points[i].first);
      const double py = y_of(s.points[i].second);
      if (i == 0) {
        cairo_move_to(cr, px, py);
      } else {
        cairo_line_to(cr, px, py);
      }
    }
    cairo_stroke(cr);
    LevelDash(cr, 1);
    // After the stroke, so that the markers cover the line.
    for (const auto& [day, percent] : s.points) Marker(cr, s.style, x_of(day), y_of(percent));
  }
  // Clears the date labels, whose baseline is 15 below the plot.
  page->y = plot_bottom + 20;
  const auto unknown =
      std::count_if(games.begin(), games.end(), [](const Game& game) { return !LevelKnown(game); });
  if (unknown > 0) {
    page->y += 12;
    Font(cr, 9.5, false);
    Use(cr, kGrey);
    Text(cr,
         std::to_string(unknown) + (unknown == 1 ? " game was" : " games were") +
             " played before levels were kept: " + (unknown == 1 ? "it is" : "they are") +
             " in the tables below as \"level unknown\".",
         kMargin_pt, page->y);
  }
}

void DrawAverages(Layout* page, const std::vector<Game>& games) {
  cairo_t* cr = page->cr;
  const std::vector<Average> rows = Averages(games);
  // Three rows' height covers the column heads and at least one row of the table.
  Section(page, "Averages", "for each game and level", kRowHeight_pt * 3);
  const double right = page->Right();
  // Game, level, games, words, right at the first try, at the second, points, ended early.
  const double column[] = {kMargin_pt + 4, kMargin_pt + 125, right - 275, right - 225,
                           right - 170,    right - 118,      right - 66,  right - 2};
  const char* const heads[] = {"Game",    "Level",   "Games",  "Words",
                               "1st try", "2nd try", "Points", "Ended early"};
  page->y += kRowHeight_pt;
  Font(cr, 9, true);
  Use(cr, kGrey);
  // The first two columns give left edges, for text; the others give right edges, so that the
  // digits line up.
  for (int i = 0; i < 8; ++i)
    Text(cr, heads[i], column[i], page->y, i < 2 ? Align::kLeft : Align::kRight);
  page->y += 4;
  cairo_set_line_width(cr, 0.8);
  cairo_move_to(cr, kMargin_pt, page->y);
  cairo_line_to(cr, right, page->y);
  cairo_stroke(cr);
  Font(cr, 10, false);
  int row_number = 0;
  for (const Average& row : rows) {
    if (page->y + kRowHeight_pt > page->Bottom()) NewPage(page);
    if (row_number++ % 2 == 1) {
      // The shade is painted before the row's text, which it would otherwise cover.
      Use(cr, kShade);
      cairo_rectangle(cr, kMargin_pt, page->y, right - kMargin_pt, kRowHeight_pt);
      cairo_fill(cr);
    }
    const double baseline = page->y + kRowHeight_pt - 4;
    Use(cr, StyleColour(row.style));
    Marker(cr, row.style, column[0] + 3, baseline - 3.5);
    Use(cr, kInk);
    // The 20 points taken off are the 12 for the marker and a gap before the level.
    Text(cr, Fitted(cr, row.title, column[1] - column[0] - 20), column[0] + 12, baseline);
    Text(cr,
         row.level < 0    ? "level unknown"
         : row.level == 0 ? "none chosen"
                          : std::to_string(row.level),
         column[1], baseline);
    Text(cr, std::to_string(row.games), column[2], baseline, Align::kRight);
    // Without a chosen or known level the word columns get a dash, while points and games still
    // count.
    const bool words = row.level > 0;
    Text(cr, words ? std::to_string(row.words_played) : "-", column[3], baseline, Align::kRight);
    Text(cr, words ? Share(row.first_try, row.words_played) : "-", column[4], baseline,
         Align::kRight);
    Text(cr, words ? Share(row.second_try, row.words_played) : "-", column[5], baseline,
         Align::kRight);
    Text(cr, Share(row.points, row.possible), column[6], baseline, Align::kRight);
    Text(cr, row.level < 0 ? "-" : std::to_string(row.ended_early), column[7], baseline,
         Align::kRight);
    page->y += kRowHeight_pt;
  }
  page->y += 4;
  Font(cr, 8.5, false);
  Use(cr, kGrey);
  // These two lines need no page break: the last row ends at Bottom() or above, and they reach at
  // most 25 points below it, within the 30 of kFooter_pt.
  page->y += 10;
  Text(cr,
       "Words: the words played. 1st and 2nd try: the share of them made at the first and at the "
       "second try.",
       kMargin_pt, page->y);
  page->y += 11;
  Text(cr, "Points: the share of the points possible.", kMargin_pt, page->y);
}

void DrawMissed(Layout* page, const std::vector<Game>& games,
                const std::vector<std::string>& extra) {
  const std::vector<Missed> missed = MostMissed(games, kMostMissedShown);
  // With nothing missed the section is left out, heading and all.
  if (missed.empty()) return;
  cairo_t* cr = page->cr;
  const int columns = 3;
  // Rounded up, so a part-filled last column still has its rows: 7 words give (7 + 2) / 3 = 3
  // rows.
  const int rows = (static_cast<int>(missed.size()) + columns - 1) / columns;
  Section(page, "Words missed most often", "shown by Old Zover after the tries",
          rows * kRowHeight_pt);
  const double column_width = (page->Right() - kMargin_pt) / columns;
  Font(cr, 10, false);
  for (std::size_t i = 0; i < missed.size(); ++i) {
    // Filled down each column before the next, so the most missed stand at the left: with 3 rows,
    // word 5 (from 0) is in row 2 of column 1.
    const int row = static_cast<int>(i) % rows;
    const int column = static_cast<int>(i) / rows;
    const double x = kMargin_pt + column * column_width;
    const double baseline = page->y + (row + 1) * kRowHeight_pt - 4;
    const int style = StyleOf(missed[i].title, extra);
    Use(cr, StyleColour(style));
    Marker(cr, style, x + 3, baseline - 3.5);
    Use(cr, kInk);
    const std::string times =
        missed[i].times == 1 ? " (once)" : " (" + std::to_string(missed[i].times) + " times)";
    // The count is added after the cut, so a long word never loses it; the 80 points leave room
    // for it and the marker.
    Text(cr, Fitted(cr, missed[i].word, column_width - 80) + times, x + 12, baseline);
  }
  page->y += rows * kRowHeight_pt;
}

void DrawTableHead(Layout* page, const double* column) {
  cairo_t* cr = page->cr;
  const char* const heads[] = {"Date",    "Time",    "Game",   "Level", "Words",
                               "1st try", "2nd try", "Points", "Took"};
  // The head takes 15 + 4 = 19 points, which the page count in DrawTable adds up as well.
  page->y += kRowHeight_pt;
  Font(cr, 9, true);
  Use(cr, kGrey);
  for (int i = 0; i < 9; ++i) {
    Text(cr, heads[i], column[i], page->y, i < 4 ? Align::kLeft : Align::kRight);
  }
  page->y += 4;
  cairo_set_line_width(cr, 0.8);
  cairo_move_to(cr, kMargin_pt, page->y);
  cairo_line_to(cr, page->Right(), page->y);
  cairo_stroke(cr);
}

void DrawTable(Layout* page, const std::vector<Game>& games,
               const std::vector<std::string>& extra) {
  cairo_t* cr = page->cr;
  Section(page, games.size() == 1 ? "The game" : "Every game, newest first",
          "Took: minutes:seconds; * ended early with Esc", kRowHeight_pt * 3);
  const double right = page->Right();
  const double column[] = {kMargin_pt + 4, kMargin_pt + 64, kMargin_pt + 96,
                           right - 280,    right - 205,     right - 160,
                           right - 115,    right - 55,      right - 10};
  DrawTableHead(page, column);
  // Tested only after the heading and the column heads are placed, since those can turn a page and
  // decide how many rows the first page takes.
  if (page->counting) {
    // As many rows as fit below the heading, then pages of rows under the
    // continued heading (NewPage's, then DrawTableHead's).
    const auto fitting = [&](double top) {
      return static_cast<std::size_t>(
          std::max(1.0, std::floor((page->Bottom() - top) / kRowHeight_pt)));
    };
    // Zero when not even one row fits, as the drawing loop then turns the page before its first
    // row.
    const std::size_t first = page->y + kRowHeight_pt > page->Bottom() ? 0 : fitting(page->y);
    if (games.size() > first) {
      // On A4 the rows start at 97 and end by 761.9, so 44 fit on a continued page.
      const std::size_t per_page = fitting(kMargin_pt + 16 + 12 + kRowHeight_pt + 4);
      // Rounded up: 100 games with 10 on the first page leave 90, and (90 + 43) / 44 = 3 more
      // pages. The break test in the loop below must keep agreeing with this, or "of M" is wrong.
      page->pages += static_cast<int>((games.size() - first + per_page - 1) / per_page);
    }
    return;
  }
  for (std::size_t i = 0; i < games.size(); ++i) {
    if (page->y + kRowHeight_pt > page->Bottom()) {
      NewPage(page);
      DrawTableHead(page, column);
    }
    // The games come oldest first, so row 0 takes the last one.
    const Game& game = games[games.size() - 1 - i];
    if (i % 2 == 1) {
      Use(cr, kShade);
      cairo_rectangle(cr, kMargin_pt, page->y, right - kMargin_pt, kRowHeight_pt);
      cairo_fill(cr);
    }
    const double baseline = page->y + kRowHeight_pt - 4;
    // Set for each row, because NewPage and DrawTableHead leave their own font and colour on the
    // context.
    Font(cr, 9.5, false);
    Use(cr, kInk);
    Text(cr, MediumDate(game.date), column[0], baseline);
    // Hours and minutes only: "18:05:33" becomes "18:05".
    Text(cr, game.time.substr(0, 5), column[1], baseline);
    const int style = StyleOf(game.title, extra);
    Use(cr, StyleColour(style));
    Marker(cr, style, column[2] + 3, baseline - 3.5);
    Use(cr, kInk);
    Text(cr, Fitted(cr, game.title, column[3] - column[2] - 18), column[2] + 11, baseline);
    const bool known = LevelKnown(game);
    // A negative words_played also counts as not recorded and shows dashes.
    const bool words = known && game.level > 0 && game.words_played >= 0;
    Text(cr,
         !known            ? "unknown"
         : game.level == 0 ? "none"
                           : std::to_string(game.level),
         column[3], baseline);
    Text(cr,
         words ? std::to_string(game.words_played) + " of " + std::to_string(game.words_chosen)
               : "-",
         column[4], baseline, Align::kRight);
    Text(cr, words ? std::to_string(game.first_try) : "-", column[5], baseline, Align::kRight);
    Text(cr, words ? std::to_string(game.second_try) : "-", column[6], baseline, Align::kRight);
    Text(cr, std::to_string(game.score) + " of " + std::to_string(game.possible), column[7],
         baseline, Align::kRight);
    Text(cr, Took(game.seconds), column[8], baseline, Align::kRight);
    // Set to the right of the column's edge, so the times stay aligned with or without a star.
    if (game.ended_early) Text(cr, "*", column[8] + 3, baseline);
    page->y += kRowHeight_pt;
  }
}

// All of the report on `cr`; the number of pages it took.
int LayOut(cairo_t* cr, const std::string& child, const std::vector<Game>& games, Paper paper,
           const std::string& footer, int page_count) {
  Layout page{cr, paper, child, footer};
  page.page_count = page_count;
  // A page count of 0 marks the first pass; a finished layout has at least one page, so the second
  // pass never passes 0.
  page.counting = page_count == 0;
  // Worked out once for all sections, since a style number means the same game only with the same
  // list of extra titles.
  const std::vector<std::string> extra = ExtraTitles(games);
  DrawHeading(&page, games);
  DrawChart(&page, games, extra);
  DrawAverages(&page, games);
  DrawMissed(&page, games, extra);
  DrawTable(&page, games, extra);
  // NewPage draws the footer only of pages it leaves, so the last page gets its own here.
  DrawFooter(&page);
  cairo_show_page(cr);
  return page.pages;
}

}  // namespace

Colour StyleColour(int style) {
  // Styles past the sixth start over: style 6 is blue again, like style 0.
  return kStyleColours[static_cast<std::size_t>(style) % kStyleColours.size()];
}

std::string LongDate(const std::string& date) {
  int year = 0;
  int month = 0;
  int day = 0;
  // The month is checked because it indexes kMonths. The day is printed as read, without its
  // leading zero: "2026-12-05" gives "5 December 2026".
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
  // First pass: how many pages.
  cairo_surface_t* counting = cairo_recording_surface_create(CAIRO_CONTENT_COLOR, nullptr);
  cairo_t* counting_cr = cairo_create(counting);
  // The same arguments as in the second pass, so that both break pages at the same places.
  const int pages = LayOut(counting_cr, child, games, paper, footer, 0);
  cairo_destroy(counting_cr);
  cairo_surface_destroy(counting);

  cairo_surface_t* surface = vpc::PdfOnFile(out, paper.width_pt, paper.height_pt);
  const std::string title = "Word Skills: progress of " + child;
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_t* cr = cairo_create(surface);
  LayOut(cr, child, games, paper, footer, pages);
  // The context holds a reference to the surface and is let go before the surface is finished.
  cairo_destroy(cr);
  return vpc::FinishPdf(surface, out, "the report", error);
}

}  // namespace progress
