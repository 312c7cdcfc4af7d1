/*
 * Reads the font and the pixel grids from text files into two tables and draws from them.
 * LoadSources has to run before anything looks up a glyph or a grid, and a mistake in a source
 * file or an unknown name ends the program with a message. All lettering goes through Render,
 * which hands each pixel to a function it is given: DrawText sets it on a canvas, TextRegion
 * collects it in a region. TextWidth uses the same Advance as Render, so measured and drawn text
 * agree.
 */
#include "tools/artgen/sources.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace artgen {

namespace {

std::map<char, Glyph> g_glyphs;
std::map<std::string, Grid> g_grids;

[[noreturn]] void Fail(const std::string& file, int line, const std::string& what) {
  std::fprintf(stderr, "artgen: %s:%d: %s\n", file.c_str(), line, what.c_str());
  std::exit(1);
}

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> parts;
  std::istringstream in(line);
  std::string part;
  while (in >> part) parts.push_back(part);
  return parts;
}

// A block is a '>' line with the names of its glyphs, then kGlyphRows lines with one cell for each
// name. Cells are split at white space, so an empty pixel needs a visible character; Render takes
// '#' as ink and everything else as empty.
void LoadFont(const std::string& path) {
  std::ifstream in(path);
  if (!in) Fail(path, 0, "cannot open");
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    if (line[0] != '>') Fail(path, number, "expected a '>' line naming g_glyphs");
    std::vector<std::string> names = Split(line.substr(1));
    std::vector<Glyph> block(names.size());
    // Inside a block no line is skipped: a row of pixels may well begin with '#', so comments and
    // blank lines are allowed only between blocks.
    for (int row = 0; row < kGlyphRows; ++row) {
      if (!std::getline(in, line)) Fail(path, number, "block ends early");
      ++number;
      std::vector<std::string> cells = Split(line);
      if (cells.size() != names.size()) Fail(path, number, "wrong number of g_glyphs in row");
      for (size_t i = 0; i < cells.size(); ++i) {
        // The first row sets the glyph's width and the later ones must match it, since Render
        // reads every row up to that width.
        if (row > 0 && static_cast<int>(cells[i].size()) != block[i].width)
          Fail(path, number, "glyph rows differ in width");
        block[i].width = static_cast<int>(cells[i].size());
        block[i].rows.push_back(cells[i]);
      }
    }
    for (size_t i = 0; i < names.size(); ++i) {
      // White space separates the names, so the space itself has to be written as "sp". Of any
      // other name only the first character counts, and a glyph given again replaces the earlier
      // one.
      const char c = names[i] == "sp" ? ' ' : names[i][0];
      g_glyphs[c] = block[i];
    }
  }
}

void LoadGrids(const std::string& path) {
  std::ifstream in(path);
  if (!in) Fail(path, 0, "cannot open");
  std::string line, name;
  int number = 0;
  Grid* current = nullptr;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line[0] == '#') continue;
    if (!line.empty() && line[0] == '=') {
      name = line.substr(1);
      while (!name.empty() && name[0] == ' ') name.erase(0, 1);
      // The table is shared by all the files, so a name must be unique across them and not just
      // within its own file.
      if (g_grids.count(name)) Fail(path, number, "grid named twice: " + name);
      // The pointer stays good while more grids are added, because a std::map does not move its
      // elements.
      current = &g_grids[name];
      continue;
    }
    if (line.empty()) {
      // A blank line closes the grid, and pixels after it need a new '=' line. A row that is meant
      // to be see-through must therefore contain its spaces.
      current = nullptr;
      continue;
    }
    if (!current) Fail(path, number, "pixel row outside a grid");
    // Holds every row to the width of the first. DrawGrid finds a pixel at row * width + col,
    // which works only with rows of equal length.
    if (current->height > 0 && static_cast<int>(line.size()) != current->width)
      Fail(path, number, "rows of grid " + name + " differ in width");
    current->width = static_cast<int>(line.size());
    ++current->height;
    for (char ch : line) {
      switch (ch) {
        case '.':
        case 'k':
          current->px.push_back(0);
          break;
        case 'g':
          current->px.push_back(1);
          break;
        case 'r':
          current->px.push_back(2);
          break;
        case 'y':
          current->px.push_back(3);
          break;
        case ' ':
          // -1 marks a see-through pixel, which DrawGrid skips; '.' and 'k' are black and do cover
          // what is below.
          current->px.push_back(-1);
          break;
        default:
          Fail(path, number, std::string("unknown pixel '") + ch + "'");
      }
    }
  }
}

}  // namespace

void LoadSources(const std::string& art_dir) {
  // Emptied first, so that loading again does not stop at grids that are already named.
  g_glyphs.clear();
  g_grids.clear();
  LoadFont(art_dir + "/font5x7.txt");
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(art_dir))
    if (entry.path().extension() == ".grid") files.push_back(entry.path().string());
  // A directory is listed in no fixed order. Sorting makes the files load alike everywhere, so the
  // same mistake is reported each time.
  std::sort(files.begin(), files.end());
  for (const std::string& f : files) LoadGrids(f);
}

const Glyph& GlyphOf(char c) {
  auto it = g_glyphs.find(c);
  if (it == g_glyphs.end()) {
    std::fprintf(stderr, "artgen: no glyph for '%c'\n", c);
    std::exit(1);
  }
  return it->second;
}

const Grid& GridNamed(const std::string& name) {
  auto it = g_grids.find(name);
  if (it == g_grids.end()) {
    std::fprintf(stderr, "artgen: no grid named '%s'\n", name.c_str());
    std::exit(1);
  }
  return it->second;
}

void DrawGrid(Canvas& c, const Grid& g, int x, int y, bool mirrored) {
  for (int row = 0; row < g.height; ++row)
    for (int col = 0; col < g.width; ++col) {
      const int v = g.px[row * g.width + col];
      if (v < 0) continue;
      // Mirrored, column 0 goes to the right edge: in a grid 10 wide it lands at x + 9.
      Set(c, mirrored ? x + g.width - 1 - col : x + col, y + row, static_cast<uint8_t>(v));
    }
}

namespace {

// A fixed advance is used as it is, without scaling. Otherwise a bold glyph 5 wide with a spacing
// of 1 at double width takes (5 + 1 + 1) * 2 = 14 pixels.
int Advance(const Glyph& g, const TextStyle& style) {
  if (style.advance > 0) return style.advance;
  return (g.width + (style.bold ? 1 : 0) + style.spacing) * style.scale_x;
}

template <typename Plot>
int Render(const std::string& text, int x, int y, const TextStyle& style, Plot plot) {
  for (char ch : text) {
    const Glyph& g = GlyphOf(ch);
    int left = x;
    if (style.advance > 0) left += (style.advance - (g.width + (style.bold ? 1 : 0))) / 2;
    for (int row = 0; row < kGlyphRows; ++row)
      for (int col = 0; col < g.width; ++col) {
        if (g.rows[row][col] != '#') continue;
        // Bold ink spreads one column right, but never closes a one-column
        // gap between strokes (m, w and the like stay open).
        const bool spread = style.bold && (col + 1 >= g.width || g.rows[row][col + 1] == '#' ||
                                           col + 2 >= g.width || g.rows[row][col + 2] != '#');
        for (int b = 0; b <= (spread ? 1 : 0); ++b)
          for (int sy = 0; sy < style.scale_y; ++sy)
            for (int sx = 0; sx < style.scale_x; ++sx)
              plot(left + (col + b) * style.scale_x + sx, y + row * style.scale_y + sy);
      }
    x += Advance(g, style);
  }
  return x;
}

}  // namespace

int TextWidth(const std::string& text, const TextStyle& style) {
  int w = 0;
  for (char ch : text) w += Advance(GlyphOf(ch), style);
  // The space after the last glyph is not part of the visible text, and counting it would push
  // centred text to the left. Two bold glyphs 5 wide with a spacing of 1 measure 14 - 1 = 13.
  if (style.advance == 0 && !text.empty()) w -= style.spacing * style.scale_x;
  return w;
}

int DrawText(Canvas& c, const std::string& text, int x, int y, const TextStyle& style) {
  return Render(text, x, y, style, [&](int px, int py) { Set(c, px, py, style.colour); });
}

int DrawTextCentred(Canvas& c, const std::string& text, int centre_x, int y,
                    const TextStyle& style) {
  return DrawText(c, text, centre_x - TextWidth(text, style) / 2, y, style);
}

Region TextRegion(const std::string& text, int x, int y, const TextStyle& style) {
  Region r;
  Render(text, x, y, style, [&](int px, int py) { Add(r, px, py); });
  return r;
}

}  // namespace artgen
