// A 320 x 200 four-colour drawing surface and the shapes the pictures are
// made of. Shapes are built as regions first, so a figure part can be
// painted with a black outline that cuts into what lies beneath it: that is
// where the cartoon's thick lines come from.
#pragma once

#include <cstdint>
#include <vector>

namespace artgen {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

enum Colour : uint8_t { kBlack = 0, kGreen = 1, kRed = 2, kYellow = 3 };

struct Canvas {
  uint8_t px[kHeight][kWidth] = {};
};

uint8_t Get(const Canvas& c, int x, int y);
void Set(Canvas& c, int x, int y, uint8_t colour);
void Clear(Canvas& c, uint8_t colour);
void FillRect(Canvas& c, int x0, int y0, int x1, int y1, uint8_t colour);  // both ends included
void FrameRect(Canvas& c, int x0, int y0, int x1, int y1, int thickness, uint8_t colour);
// Replaces every pixel of `from` colour reachable from (x, y) (4-connected).
void FloodFill(Canvas& c, int x, int y, uint8_t colour);
// Copies the rectangle (sx, sy, w, h) of `from` to (dx, dy) of `to`.
void CopyRect(const Canvas& from, int sx, int sy, int w, int h, Canvas& to, int dx, int dy);
// The same, mirrored left to right.
void CopyRectMirrored(const Canvas& from, int sx, int sy, int w, int h, Canvas& to, int dx, int dy);

// A set of pixels over the whole canvas, with its bounding box.
struct Region {
  std::vector<uint8_t> in = std::vector<uint8_t>(kWidth * kHeight, 0);
  int x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;
};

struct Point {
  double x, y;
};

void Add(Region& r, int x, int y);
bool Has(const Region& r, int x, int y);
Region Ellipse(double cx, double cy, double rx, double ry);
// Looks round on a 4:3 screen: the pixels are 1.2 times as tall as wide.
Region Circle(double cx, double cy, double r);
// |dx/rx|^n + |dy/ry|^n <= 1: a box with round corners for n above 2.
Region Superellipse(double cx, double cy, double rx, double ry, double n);
Region Polygon(const std::vector<Point>& points);
// Every pixel within `radius` of the segment (a stroke with round ends).
Region Capsule(double x0, double y0, double x1, double y1, double radius);
Region Box(int x0, int y0, int x1, int y1);
Region Union(const Region& a, const Region& b);
Region Minus(const Region& a, const Region& b);
Region Intersect(const Region& a, const Region& b);
// Grows a region by a disc of `radius` pixels.
Region Grow(const Region& r, int radius);

void Paint(Canvas& c, const Region& r, uint8_t colour);
// Paints the region with a black rim of `thickness` pixels around it.
void PaintOutlined(Canvas& c, const Region& r, uint8_t colour, int thickness = 2);
// Paints only the ring of `thickness` pixels around the region.
void PaintRim(Canvas& c, const Region& r, uint8_t colour, int thickness);

void Line(Canvas& c, double x0, double y0, double x1, double y1, double radius, uint8_t colour);

}  // namespace artgen
