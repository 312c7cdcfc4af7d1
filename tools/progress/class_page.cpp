// The class page, drawn with cairo like the reports: a row per child.
#include "tools/progress/class_page.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>

#include "platform/printer/pdf_file.h"
#include "tools/progress/summary.h"

namespace progress {

namespace {

constexpr double kMargin_pt = 40;
constexpr double kRowHeight_pt = 17;
constexpr char kFont[] = "DejaVu Sans";
constexpr Colour kInk{0.1, 0.1, 0.1};
constexpr Colour kGrey{0.45, 0.45, 0.45};
constexpr Colour kShade{0.94, 0.95, 0.97};
constexpr Colour kAbsent{0.99, 0.93, 0.85};

void Use(cairo_t* cr, Colour colour) {
  cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
}

void Font(cairo_t* cr, double size_pt, bool bold) {
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size_pt);
}

// y is the baseline. With `right`, x is where the text ends: its advance width is measured in the
// current font, so Font must be called first.
void Text(cairo_t* cr, const std::string& text, double x, double y, bool right = false) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  cairo_move_to(cr, right ? x - extents.x_advance : x, y);
  cairo_show_text(cr, text.c_str());
}

// Leaves the dot's colour set, so a caller must choose its ink again before drawing text.
void Dot(cairo_t* cr, int style, double x, double y) {
  Use(cr, StyleColour(style));
  // Starts the circle apart from the current point that earlier text leaves; otherwise cairo would
  // join the two with a line.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, 3.2, 0, 6.2832);
  cairo_fill(cr);
}

}  // namespace

// Makes one row per child found in any game. The games must come oldest first, since each later
// game of a kind overwrites the one before it in `last`.
std::vector<ClassRow> ClassRows(const std::vector<Game>& games, const std::string& week_start,
                                const std::string& today) {
  std::vector<ClassRow> rows;
  for (const Game& game : games) {
    const std::string child = ChildOf(game);
    auto row =
        std::find_if(rows.begin(), rows.end(), [&](const ClassRow& r) { return r.child == child; });
    // The row is made before the date test, so a child whose games all lie outside the week still
    // appears, with a count of 0.
    if (row == rows.end()) {
      rows.push_back({child, 0, {}});
      row = rows.end() - 1;
    }
    // Compares dates as text, both ends included, so they must be written in a form that sorts in
    // date order.
    if (game.date < week_start || game.date > today) continue;
    ++row->games_this_week;
    const int place = StyleOf(game.title, {});
    // A title without a column of its own still counts in the week's total, but fills no cell.
    if (place < games_list::kGameCount) {
      ClassRow::Last& last = row->last[static_cast<std::size_t>(place)];
      last.played = true;
      // -1 marks a game with no known level, which keeps it apart from level 0; the page words the
      // two differently.
      last.level = LevelKnown(game) ? game.level : -1;
      last.first_try_percent = FirstTryPercent(game);
      last.points_percent = Percent(game);
    }
  }
  std::sort(rows.begin(), rows.end(),
            [](const ClassRow& a, const ClassRow& b) { return a.child < b.child; });
  return rows;
}

bool WriteClassPage(const std::vector<ClassRow>& rows, const std::string& week_start,
                    const std::string& today, Paper paper, const std::string& footer,
                    std::FILE* out, std::string* error) {
  // Across, the page has room for the name, the count and a column per game.
  const Paper page{std::max(paper.width_pt, paper.height_pt),
                   std::min(paper.width_pt, paper.height_pt)};
  cairo_surface_t* surface = vpc::PdfOnFile(out, page.width_pt, page.height_pt);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, "Word Skills: the class");
  cairo_t* cr = cairo_create(surface);
  const double right = page.width_pt - kMargin_pt;
  // Lowest edge a row may reach; the 20 points below it are kept for the explanation line. On
  // paper 595 x 842 the page is turned to 842 x 595, and bottom is 535.
  const double bottom = page.height_pt - kMargin_pt - 20;
  const int not_played = static_cast<int>(std::count_if(
      rows.begin(), rows.end(), [](const ClassRow& row) { return row.games_this_week == 0; }));
  const double game_width = (right - kMargin_pt - 240) / games_list::kGameCount;
  int page_number = 1;

  // Returns the top of the first row. The first page's extra line of dates costs 20 points: rows
  // start at 110 there and at 90 on later pages.
  const auto heading = [&](bool first) {
    double y = kMargin_pt + 20;
    Use(cr, kInk);
    Font(cr, first ? 20 : 13, true);
    Text(cr, first ? "The class this week" : "The class this week (continued)", kMargin_pt, y);
    Font(cr, 10, false);
    Use(cr, kGrey);
    Text(cr, "Word Skills", right, y, true);
    if (first) {
      y += 20;
      Font(cr, 11, false);
      Use(cr, kInk);
      Text(cr,
           LongDate(week_start) + " to " + LongDate(today) + ": " + std::to_string(rows.size()) +
               (rows.size() == 1 ? " child, " : " children, ") +
               (not_played == 0 ? std::string("all have played")
                                : std::to_string(not_played) + " not played yet (shaded)"),
           kMargin_pt, y);
    }
    y += 26;
    Font(cr, 9.5, true);
    Use(cr, kGrey);
    Text(cr, "Child", kMargin_pt + 4, y);
    Text(cr, "Games this week", kMargin_pt + 230, y, true);
    for (int i = 0; i < games_list::kGameCount; ++i) {
      const double x = kMargin_pt + 250 + i * game_width;
      Dot(cr, i, x + 3, y - 3.5);
      // Dot has just changed the colour to the game's own.
      Use(cr, kGrey);
      Text(cr, games_list::kGames[i].name, x + 11, y);
    }
    y += 4;
    cairo_set_line_width(cr, 0.8);
    cairo_move_to(cr, kMargin_pt, y);
    cairo_line_to(cr, right, y);
    cairo_stroke(cr);
    return y;
  };
  // Reads page_number when called, so it must run before the number goes up.
  const auto foot = [&]() {
    Font(cr, 8.5, false);
    Use(cr, kGrey);
    Text(cr,
         "Each game: the level of the last game this week and the share of its words right at the "
         "first try (or of its points, for a game from before levels were kept).",
         kMargin_pt, page.height_pt - kMargin_pt - 6);
    Text(cr, footer, kMargin_pt, page.height_pt - kMargin_pt / 2);
    Text(cr, "Page " + std::to_string(page_number), right, page.height_pt - kMargin_pt / 2, true);
  };

  double y = heading(true);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // A row may touch the bottom edge exactly. With bottom at 535, the 25th row of the first page
    // spans 518 to 535 and fits; the 26th starts a new page.
    if (y + kRowHeight_pt > bottom) {
      // The foot must be drawn before cairo_show_page, which puts out the page and starts an empty
      // one.
      foot();
      cairo_show_page(cr);
      ++page_number;
      y = heading(false);
    }
    const ClassRow& row = rows[r];
    // The colour for a child who has not played wins over the stripe. Stripes follow the row's
    // index in the whole list, so they do not start afresh on a new page.
    if (row.games_this_week == 0 || r % 2 == 1) {
      Use(cr, row.games_this_week == 0 ? kAbsent : kShade);
      cairo_rectangle(cr, kMargin_pt, y, right - kMargin_pt, kRowHeight_pt);
      cairo_fill(cr);
    }
    const double baseline = y + kRowHeight_pt - 5;
    Font(cr, 10.5, row.games_this_week == 0);
    Use(cr, kInk);
    Text(cr, row.child, kMargin_pt + 4, baseline);
    Font(cr, 10.5, false);
    Text(cr, row.games_this_week == 0 ? "not played" : std::to_string(row.games_this_week),
         kMargin_pt + 230, baseline, true);
    for (int i = 0; i < games_list::kGameCount; ++i) {
      const ClassRow::Last& last = row.last[static_cast<std::size_t>(i)];
      // Leaves the cell blank, so a game not played this week differs from one played with a poor
      // result.
      if (!last.played) continue;
      std::string cell;
      // Level 3 with 80 at the first try gives "level 3, 80 %"; a negative share is left out. The
      // share of points is used only when the level is unknown, and if that is negative too the
      // cell stays empty.
      if (last.level > 0) {
        cell = "level " + std::to_string(last.level);
        if (last.first_try_percent >= 0)
          cell += ", " + std::to_string(last.first_try_percent) + " %";
      } else if (last.level == 0) {
        cell = "ended before a level";
      } else if (last.points_percent >= 0) {
        cell = std::to_string(last.points_percent) + " % of the points";
      }
      Text(cr, cell, kMargin_pt + 250 + i * game_width, baseline);
    }
    y += kRowHeight_pt;
  }
  // The loop closes a page only when another row follows, so the last page is closed here. With no
  // rows this still gives one page with heading and foot.
  foot();
  cairo_show_page(cr);
  // Gives up the drawing context's hold on the surface before FinishPdf completes the file and
  // reports the result.
  cairo_destroy(cr);
  return vpc::FinishPdf(surface, out, "the class page", error);
}

}  // namespace progress
