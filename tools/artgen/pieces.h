// Drawings shared by several pictures: speech balloons, stars, the house and
// its door, lettering with outlines.
#pragma once

#include <string>

#include "tools/artgen/canvas.h"
#include "tools/artgen/sources.h"

namespace artgen {

// A speech balloon: a round-cornered body (x0..x1, y0..y1 inside the red
// rim) and a tail from two points of the body to its tip.
struct Balloon {
  double x0, y0, x1, y1;
  Point tail_a, tail_b, tip;
};

Region BalloonRegion(const Balloon& b);
// Yellow inside, a red rim `rim` pixels wide outside the region.
void DrawBalloon(Canvas& c, const Balloon& b, int rim = 2);

// Lettering with a black rim, so that it reads over anything.
void DrawOutlinedText(Canvas& c, const std::string& text, int x, int y, const TextStyle& style,
                      int rim = 1);
void DrawOutlinedTextCentred(Canvas& c, const std::string& text, int centre_x, int y,
                             const TextStyle& style, int rim = 1);

void DrawStar(Canvas& c, double cx, double cy, double r, uint8_t colour);

// The host's house; `door_open` from 0 (closed) to 4 (wide open).
void DrawHouse(Canvas& c, int door_open);
constexpr int kDoorX = 144, kDoorY = 53, kDoorW = 76, kDoorH = 112;

// Draws with `draw` on a blank canvas and keeps only the rectangle, so a
// piece can never spill into its neighbours on the sheet.
template <typename Draw>
void DrawPiece(Canvas& c, int x, int y, int w, int h, Draw draw) {
  Canvas scratch;
  draw(scratch);
  CopyRect(scratch, x, y, w, h, c, x, y);
}

}  // namespace artgen
