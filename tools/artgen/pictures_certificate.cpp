// The certificate on screen (zov_cert) and on paper (zov_cpt). The launcher
// writes the name, the game's title and the two scores into places kept
// blank here.
#include <cmath>

#include "tools/artgen/host_figure.h"
#include "tools/artgen/output.h"
#include "tools/artgen/pictures.h"
#include "tools/artgen/pieces.h"

namespace artgen {

namespace {

// On paper colour 0 prints nothing and colour 3 prints dark, so everything
// is drawn in ink there.
struct Inks {
  bool paper;
  uint8_t border, inner, heading, wording, star;
};

constexpr Inks kScreenInks{false, kRed, kGreen, kRed, kGreen, kYellow};
constexpr Inks kPaperInks{true, kYellow, kYellow, kYellow, kYellow, kYellow};

// The wording looks like the launcher's own lettering: 7-pixel cells.
const TextStyle Wording(const Inks& ink) {
  return {ink.wording, 1, 1, true, 7, 1};
}

// The host's head in the corner; on paper only its lines are printed.
void DrawHostBadge(Canvas& c, const Inks& ink) {
  Canvas head;
  DrawHead(head, 44, 99, {Eyes::kOpen, Mouth::kGrin, 0.5, 0}, false);
  if (!ink.paper) {
    CopyRect(head, 10, 72, 70, 54, c, 10, 72);
    return;
  }
  Region drawn;
  for (int y = 72; y < 126; ++y)
    for (int x = 10; x < 80; ++x)
      if (Get(head, x, y) != kBlack) Add(drawn, x, y);
  const Region near = Grow(drawn, 1);
  for (int y = 72; y < 126; ++y)
    for (int x = 10; x < 80; ++x)
      if (Has(near, x, y) && Get(head, x, y) == kBlack) Set(c, x, y, kYellow);
}

void DrawRosette(Canvas& c, double cx, double cy, const Inks& ink) {
  if (ink.paper) {
    Paint(c, Minus(Circle(cx, cy, 17), Circle(cx, cy, 15)), kYellow);
    Paint(c, Minus(Circle(cx, cy, 12), Circle(cx, cy, 11)), kYellow);
    Line(c, cx - 8, cy + 12, cx - 14, cy + 26, 0.8, kYellow);
    Line(c, cx + 8, cy + 12, cx + 14, cy + 26, 0.8, kYellow);
    std::vector<Point> p;
    for (int i = 0; i < 10; ++i) {
      const double a = -M_PI / 2 + i * M_PI / 5;
      const double rr = i % 2 == 0 ? 8 : 3.6;
      p.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a) / 1.2});
    }
    PaintRim(c, Polygon(p), kYellow, 1);
    return;
  }
  PaintOutlined(
      c, Polygon({{cx - 12, cy + 8}, {cx - 4, cy + 10}, {cx - 10, cy + 27}, {cx - 15, cy + 22}}),
      kGreen, 1);
  PaintOutlined(
      c, Polygon({{cx + 12, cy + 8}, {cx + 4, cy + 10}, {cx + 10, cy + 27}, {cx + 15, cy + 22}}),
      kGreen, 1);
  Region frill;
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    frill = Union(frill, Circle(cx + 13 * std::cos(a), cy + 11 * std::sin(a), 5));
  }
  PaintOutlined(c, frill, kRed, 1);
  PaintOutlined(c, Circle(cx, cy, 11), kYellow, 1);
  DrawStar(c, cx, cy, 8, kRed);
}

void DrawCertificate(Canvas& c, const Inks& ink) {
  Clear(c, kBlack);
  // a double border with stars in the corners
  FrameRect(c, 2, 2, 317, 197, 3, ink.border);
  FrameRect(c, 8, 8, 311, 191, 1, ink.inner);
  for (int x : {8, 311})
    for (int y : {8, 191}) {
      if (ink.paper) {
        Paint(c, Circle(x, y, 6), kBlack);
        Paint(c, Minus(Circle(x, y, 6), Circle(x, y, 4.5)), kYellow);
      } else {
        DrawStar(c, x, y, 8, ink.star);
      }
    }
  // the heading
  const TextStyle heading{ink.heading, 3, 3, false, 0, 1};
  const Region title =
      TextRegion("CERTIFICATE", 160 - TextWidth("CERTIFICATE", heading) / 2, 18, heading);
  if (ink.paper) {
    PaintRim(c, title, kYellow, 1);
  } else {
    Paint(c, Grow(title, 1), kYellow);
    Paint(c, title, ink.heading);
  }
  const TextStyle sub{kYellow, 1, 1, true, 8, 1};
  DrawTextCentred(c, "Word Skills Star", 160, 46, sub);
  for (int i = 0; i < 7; ++i) {
    const double x = 112 + i * 16;
    if (ink.paper) {
      Paint(c, Minus(Circle(x, 66, 3), Circle(x, 66, 1.8)), kYellow);
    } else {
      DrawStar(c, x, 66, 5, i % 2 ? kGreen : kYellow);
    }
  }
  // the wording around the launcher's places
  const TextStyle w = Wording(ink);
  DrawTextCentred(c, "This certifies that", 160, 88, w);
  DrawTextCentred(c, "has completed", 160, 114, w);
  DrawText(c, "with a score of", 132 - TextWidth("with a score of", w), 137, w);
  DrawText(c, "points", 156, 137, w);
  DrawText(c, "out of", 116 - TextWidth("out of", w), 147, w);
  DrawText(c, "possible.", 140, 147, w);
  // signed by the host
  DrawHostBadge(c, ink);
  Line(c, 110, 176, 226, 176, 0.5, kYellow);
  const TextStyle sign{kYellow, 1, 1, true, 0, 1};
  DrawTextCentred(c, "Old Zover", 168, 180, sign);
  // a looping signature above the line
  for (int i = 0; i < 400; ++i) {
    const double t = i * 0.05;
    const double sx = 136 + t * 3.2 - 3.5 * std::sin(t * 1.6);
    const double sy = 168 - 4 * std::cos(t * 1.6);
    if (sx > 204) break;
    Set(c, static_cast<int>(sx), static_cast<int>(sy), ink.paper ? kYellow : kRed);
  }
  DrawRosette(c, 278, 96, ink);
}

}  // namespace

void DrawCert(Canvas& c) {
  DrawCertificate(c, kScreenInks);
}
void DrawCpt(Canvas& c) {
  DrawCertificate(c, kPaperInks);
}

}  // namespace artgen
