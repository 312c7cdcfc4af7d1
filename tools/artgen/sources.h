// The art's text sources in data/art/: the narrow lettering and the pixel
// grids of the small figures.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/artgen/canvas.h"

namespace artgen {

// A pixel grid: '.' or 'k' black, 'g' green, 'r' red, 'y' yellow; ' ' is
// left alone when drawn (transparent).
struct Grid {
  int width = 0, height = 0;
  std::vector<int> px;  // -1 transparent, else 0-3
};

struct Glyph {
  int width = 0;
  std::vector<std::string> rows;  // 9 rows, '#' ink
};

constexpr int kGlyphRows = 9;
constexpr int kCapRows = 7;

// Reads data/art/font5x7.txt and data/art/*.grid from `art_dir`. Stops the
// tool with a message naming the file and line when a source is malformed.
void LoadSources(const std::string& art_dir);

const Glyph& GlyphOf(char c);
const Grid& GridNamed(const std::string& name);

void DrawGrid(Canvas& c, const Grid& g, int x, int y, bool mirrored = false);

struct TextStyle {
  uint8_t colour = kYellow;
  int scale_x = 1, scale_y = 1;
  bool bold = false;  // every ink pixel also one to the right
  int advance = 0;    // fixed cell width; 0: the glyph's width plus one
  int spacing = 1;    // blank columns after a glyph (proportional text)
};

int TextWidth(const std::string& text, const TextStyle& style);
// Draws with the top of the capitals at y; returns the x after the text.
int DrawText(Canvas& c, const std::string& text, int x, int y, const TextStyle& style);
int DrawTextCentred(Canvas& c, const std::string& text, int centre_x, int y,
                    const TextStyle& style);
// Ink pixels of the text as a region, for outlined lettering.
Region TextRegion(const std::string& text, int x, int y, const TextStyle& style);

}  // namespace artgen
