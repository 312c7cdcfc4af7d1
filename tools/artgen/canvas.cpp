/*
 * Draws on a canvas either directly, pixel by pixel, or through regions: a shape function marks
 * pixels in a Region, the set operations and Grow derive new regions, and Paint puts the result on
 * the canvas. Set, Get, Add and Has check the canvas edges, so shapes may hang over them and are
 * cut off there. Add also keeps each region's bounding box, which the later loops rely on to find
 * its pixels.
 */
#include "tools/artgen/canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace artgen {

uint8_t Get(const Canvas& c, int x, int y) {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return kBlack;
  return c.px[y][x];
}

void Set(Canvas& c, int x, int y, uint8_t colour) {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
  c.px[y][x] = colour & 3;
}

void Clear(Canvas& c, uint8_t colour) {
  for (auto& row : c.px) std::fill(std::begin(row), std::end(row), colour);
}

void FillRect(Canvas& c, int x0, int y0, int x1, int y1, uint8_t colour) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) Set(c, x, y, colour);
}

// The frame grows inward from the given corners, so its outer size stays the same at any
// thickness.
void FrameRect(Canvas& c, int x0, int y0, int x1, int y1, int thickness, uint8_t colour) {
  FillRect(c, x0, y0, x1, y0 + thickness - 1, colour);
  FillRect(c, x0, y1 - thickness + 1, x1, y1, colour);
  FillRect(c, x0, y0, x0 + thickness - 1, y1, colour);
  FillRect(c, x1 - thickness + 1, y0, x1, y1, colour);
}

void FloodFill(Canvas& c, int x, int y, uint8_t colour) {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
  const uint8_t from = c.px[y][x];
  // Without this return the loop would never end, because repainted pixels would still match the
  // colour being replaced.
  if (from == colour) return;
  std::vector<std::pair<int, int>> todo{{x, y}};
  while (!todo.empty()) {
    auto [px, py] = todo.back();
    todo.pop_back();
    // Neighbours are stacked unchecked and tested here. A pixel may be stacked several times, but
    // after its first visit its colour has changed and the repeats are dropped.
    if (px < 0 || py < 0 || px >= kWidth || py >= kHeight || c.px[py][px] != from) continue;
    c.px[py][px] = colour;
    todo.push_back({px + 1, py});
    todo.push_back({px - 1, py});
    todo.push_back({px, py + 1});
    todo.push_back({px, py - 1});
  }
}

// Source pixels off the canvas read as black and are painted as black; no colour is treated as
// transparent.
void CopyRect(const Canvas& from, int sx, int sy, int w, int h, Canvas& to, int dx, int dy) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) Set(to, dx + x, dy + y, Get(from, sx + x, sy + y));
}

void CopyRectMirrored(const Canvas& from, int sx, int sy, int w, int h, Canvas& to, int dx,
                      int dy) {
  // With w = 4, target column 0 takes source column sx + 3 and column 3 takes sx.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) Set(to, dx + x, dy + y, Get(from, sx + w - 1 - x, sy + y));
}

// The box starts inverted (x0 = 320, x1 = -1), so the first pixel sets all four sides, and loops
// over an empty region's box do nothing.
void Add(Region& r, int x, int y) {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
  r.in[y * kWidth + x] = 1;
  r.x0 = std::min(r.x0, x);
  r.y0 = std::min(r.y0, y);
  r.x1 = std::max(r.x1, x);
  r.y1 = std::max(r.y1, y);
}

bool Has(const Region& r, int x, int y) {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return false;
  return r.in[y * kWidth + x] != 0;
}

namespace {

// Visits every pixel whose centre lies in the box, asking `inside`.
template <typename Inside>
Region Scan(double x0, double y0, double x1, double y1, Inside inside) {
  Region r;
  // One spare pixel on each side covers rounding; clamping to the canvas keeps the scan short for
  // shapes that reach far outside.
  const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
  const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
  const int ix1 = std::min(kWidth - 1, static_cast<int>(std::ceil(x1)) + 1);
  const int iy1 = std::min(kHeight - 1, static_cast<int>(std::ceil(y1)) + 1);
  for (int y = iy0; y <= iy1; ++y)
    for (int x = ix0; x <= ix1; ++x)
      if (inside(x + 0.5, y + 0.5)) Add(r, x, y);
  return r;
}

}  // namespace

Region Ellipse(double cx, double cy, double rx, double ry) {
  return Scan(cx - rx, cy - ry, cx + rx, cy + ry, [&](double x, double y) {
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
  });
}

Region Circle(double cx, double cy, double r) {
  // A radius of 12 gives a half-height of 10 pixels, which at 1.2 times the height covers the same
  // distance on screen.
  return Ellipse(cx, cy, r, r / 1.2);
}

Region Superellipse(double cx, double cy, double rx, double ry, double n) {
  return Scan(cx - rx, cy - ry, cx + rx, cy + ry, [&](double x, double y) {
    // The absolute values matter: pow of a negative base with a fractional n is not a number. At
    // 0.8 of both radii, n = 4 gives about 0.82, inside, where an ellipse gives 1.28, outside.
    const double dx = std::fabs(x - cx) / rx, dy = std::fabs(y - cy) / ry;
    return std::pow(dx, n) + std::pow(dy, n) <= 1.0;
  });
}

Region Polygon(const std::vector<Point>& points) {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (const Point& p : points) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  // Even-odd rule: each edge crossed to the right of the pixel centre flips the answer, so areas
  // where the outline overlaps itself can become holes. With no points the box stays inverted and
  // the test never runs.
  return Scan(x0, y0, x1, y1, [&](double x, double y) {
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Point& a = points[i];
      const Point& b = points[j];
      // Comparing the two ends this way counts a shared corner once and skips level edges, which
      // would divide by zero.
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
        inside = !inside;
    }
    return inside;
  });
}

Region Capsule(double x0, double y0, double x1, double y1, double radius) {
  return Scan(std::min(x0, x1) - radius, std::min(y0, y1) - radius, std::max(x0, x1) + radius,
              std::max(y0, y1) + radius, [&](double x, double y) {
                const double vx = x1 - x0, vy = y1 - y0;
                const double len2 = vx * vx + vy * vy;
                // t is the place along the segment nearest the pixel, 0 at the start and 1 at the
                // end. Clamping it makes the round ends; a segment of no length becomes a disc.
                double t = len2 > 0 ? ((x - x0) * vx + (y - y0) * vy) / len2 : 0.0;
                t = std::clamp(t, 0.0, 1.0);
                const double dx = x - (x0 + t * vx), dy = y - (y0 + t * vy);
                return dx * dx + dy * dy <= radius * radius;
              });
}

Region Box(int x0, int y0, int x1, int y1) {
  Region r;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) Add(r, x, y);
  return r;
}

namespace {

template <typename Op>
Region Combine(const Region& a, const Region& b, Op op) {
  Region r;
  // The joint box covers both inputs, and an empty one leaves the other's box unchanged. Add then
  // fits the result's own box to the pixels kept.
  const int x0 = std::min(a.x0, b.x0), y0 = std::min(a.y0, b.y0);
  const int x1 = std::max(a.x1, b.x1), y1 = std::max(a.y1, b.y1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (op(Has(a, x, y), Has(b, x, y))) Add(r, x, y);
  return r;
}

}  // namespace

Region Union(const Region& a, const Region& b) {
  return Combine(a, b, [](bool p, bool q) { return p || q; });
}
Region Minus(const Region& a, const Region& b) {
  return Combine(a, b, [](bool p, bool q) { return p && !q; });
}
Region Intersect(const Region& a, const Region& b) {
  return Combine(a, b, [](bool p, bool q) { return p && q; });
}

Region Grow(const Region& r, int radius) {
  Region g;
  for (int y = r.y0 - radius; y <= r.y1 + radius; ++y)
    for (int x = r.x0 - radius; x <= r.x1 + radius; ++x) {
      bool near = false;
      // The extra radius / 2 rounds the disc out: radius 2 allows a squared distance of 5, so
      // offset (1, 2) counts but (2, 2) does not. Radius 1 adds only the four direct neighbours.
      for (int dy = -radius; dy <= radius && !near; ++dy)
        for (int dx = -radius; dx <= radius && !near; ++dx)
          if (dx * dx + dy * dy <= radius * radius + radius / 2 && Has(r, x + dx, y + dy))
            near = true;
      if (near) Add(g, x, y);
    }
  return g;
}

void Paint(Canvas& c, const Region& r, uint8_t colour) {
  for (int y = r.y0; y <= r.y1; ++y)
    for (int x = r.x0; x <= r.x1; ++x)
      if (Has(r, x, y)) Set(c, x, y, colour);
}

void PaintOutlined(Canvas& c, const Region& r, uint8_t colour, int thickness) {
  // Black goes down first over the grown shape, then the colour covers the middle; the other order
  // would black out the shape.
  Paint(c, Grow(r, thickness), kBlack);
  Paint(c, r, colour);
}

void PaintRim(Canvas& c, const Region& r, uint8_t colour, int thickness) {
  // Taking the region out of its grown copy leaves the pixels inside it as they were.
  Paint(c, Minus(Grow(r, thickness), r), colour);
}

// The radius is half the stroke's width, and the round ends reach that far past both end points.
void Line(Canvas& c, double x0, double y0, double x1, double y1, double radius, uint8_t colour) {
  Paint(c, Capsule(x0, y0, x1, y1, radius), colour);
}

}  // namespace artgen
