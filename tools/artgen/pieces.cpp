/*
 * Builds shapes as regions and paints them from back to front, so that whatever comes later covers
 * what lies under it. DrawHouse is the largest user of this: it clears the canvas, lays down
 * grass, walls and roof, and then has the helpers for window, door, tree and flowers draw on top.
 * Only the door depends on the argument, so the five steps of its opening share the rest of the
 * picture. The order of the calls is part of the drawing, and moving one can hide or uncover parts
 * of its neighbours.
 */
#include "tools/artgen/pieces.h"

#include <cmath>

namespace artgen {

// The exponent of 6 gives a body close to a rectangle with rounded corners. Its corners are turned
// into a centre and half sizes: x0 = 3 and x1 = 88 become 45.5 and 42.5. The tail is joined as a
// triangle, so that a rim goes round both as one shape.
Region BalloonRegion(const Balloon& b) {
  const double cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
  Region body = Superellipse(cx, cy, (b.x1 - b.x0) / 2, (b.y1 - b.y0) / 2, 6);
  return Union(body, Polygon({b.tail_a, b.tail_b, b.tip}));
}

void DrawBalloon(Canvas& c, const Balloon& b, int rim) {
  const Region r = BalloonRegion(b);
  // The grown red shape goes first and the yellow one covers all but its rim. The other way round
  // the red would hide the inside.
  Paint(c, Grow(r, rim), kRed);
  Paint(c, r, kYellow);
}

void DrawOutlinedText(Canvas& c, const std::string& text, int x, int y, const TextStyle& style,
                      int rim) {
  // The whole text becomes one region before it is painted, so the black rim of one letter cannot
  // cut into the letter beside it.
  const Region r = TextRegion(text, x, y, style);
  PaintOutlined(c, r, style.colour, rim);
}

void DrawOutlinedTextCentred(Canvas& c, const std::string& text, int centre_x, int y,
                             const TextStyle& style, int rim) {
  // The width is that of the lettering without its rim, which sticks out equally on both sides and
  // so does not shift the centre.
  DrawOutlinedText(c, text, centre_x - TextWidth(text, style) / 2, y, style, rim);
}

void DrawStar(Canvas& c, double cx, double cy, double r, uint8_t colour) {
  // Ten points, 36 degrees apart, take turns between the full radius and 0.45 of it. The first is
  // at -90 degrees, which is straight up because y grows downwards. Heights are divided by 1.2
  // since a pixel of a 320 x 200 picture shown at 4:3 is 1.2 times as tall as it is wide.
  std::vector<Point> p;
  for (int i = 0; i < 10; ++i) {
    const double a = -M_PI / 2 + i * M_PI / 5;
    const double rr = i % 2 == 0 ? r : r * 0.45;
    p.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a) / 1.2});
  }
  PaintOutlined(c, Polygon(p), colour, 1);
}

namespace {

void DrawTree(Canvas& c, double cx, double base) {
  PaintOutlined(c,
                Polygon({{cx - 6, base}, {cx + 6, base}, {cx + 4, base - 60}, {cx - 4, base - 60}}),
                kRed, 2);
  // The circles are joined before painting, so that the outline follows the edge of the whole
  // crown. The crown comes after the trunk and hides its top.
  Region crown = Circle(cx, base - 75, 22);
  crown = Union(crown, Circle(cx - 18, base - 62, 15));
  crown = Union(crown, Circle(cx + 18, base - 62, 15));
  crown = Union(crown, Circle(cx - 10, base - 92, 14));
  crown = Union(crown, Circle(cx + 12, base - 90, 14));
  PaintOutlined(c, crown, kGreen, 2);
  // Offsets from the middle of the trunk's foot; a negative second number is upwards.
  const double apples[][2] = {{-14, -70}, {8, -84}, {16, -62}, {-4, -60}, {-18, -88}, {22, -78}};
  for (const auto& a : apples) PaintOutlined(c, Circle(cx + a[0], base + a[1], 3), kRed, 1);
}

void DrawFlower(Canvas& c, double x, double y, uint8_t petals) {
  Line(c, x, y, x, y + 7, 0.6, kGreen);
  for (int i = 0; i < 5; ++i) {
    const double a = i * 2 * M_PI / 5;
    Paint(c, Circle(x + 2.6 * std::cos(a), y + 2.2 * std::sin(a), 1.8), petals);
  }
  // The middle takes a colour other than the petals', or it would not show: red on yellow petals,
  // yellow on the others.
  Set(c, static_cast<int>(x), static_cast<int>(y), petals == kYellow ? kRed : kYellow);
}

// The corners given are those of the red frame, and the drawing reaches beyond them: 10 pixels to
// each side for the shutters and 8 below for the flower box. The house's window at 244 to 288 thus
// takes up 234 to 298.
void DrawWindow(Canvas& c, int x0, int y0, int x1, int y1) {
  // shutters, the frame, four lit panes and a flower box
  FillRect(c, x0 - 10, y0, x0 - 3, y1, kBlack);
  FillRect(c, x0 - 9, y0 + 1, x0 - 4, y1 - 1, kGreen);
  FillRect(c, x1 + 3, y0, x1 + 10, y1, kBlack);
  FillRect(c, x1 + 4, y0 + 1, x1 + 9, y1 - 1, kGreen);
  for (int y = y0 + 5; y < y1; y += 6) {
    FillRect(c, x0 - 8, y, x0 - 5, y, kBlack);
    FillRect(c, x1 + 5, y, x1 + 8, y, kBlack);
  }
  FillRect(c, x0 - 2, y0 - 2, x1 + 2, y1 + 2, kBlack);
  FillRect(c, x0, y0, x1, y1, kRed);
  // The middle lines split the frame into four panes. Each pane stops 2 pixels short of them,
  // which leaves a red cross of 3 pixels between the panes.
  const int mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
  FillRect(c, x0 + 3, y0 + 3, mx - 2, my - 2, kBlack);
  FillRect(c, mx + 2, y0 + 3, x1 - 3, my - 2, kBlack);
  FillRect(c, x0 + 3, my + 2, mx - 2, y1 - 3, kBlack);
  FillRect(c, mx + 2, my + 2, x1 - 3, y1 - 3, kBlack);
  // a curtain in each upper pane
  Paint(c, Polygon({{x0 + 3.0, y0 + 3.0}, {mx - 2.0, y0 + 3.0}, {x0 + 3.0, my - 1.0}}), kYellow);
  Paint(c, Polygon({{x1 - 2.0, y0 + 3.0}, {mx + 2.0, y0 + 3.0}, {x1 - 2.0, my - 1.0}}), kYellow);
  FillRect(c, x0 - 4, y1 + 2, x1 + 4, y1 + 8, kBlack);
  FillRect(c, x0 - 3, y1 + 3, x1 + 3, y1 + 7, kRed);
  // x goes up by 7, so x / 7 goes up by one and the colours alternate: 244 / 7 = 34 gives green,
  // 251 / 7 = 35 yellow. The flowers follow the box so that their stems stand in front of it.
  for (int x = x0; x <= x1; x += 7) DrawFlower(c, x + 1, y1 - 2, (x / 7) % 2 ? kYellow : kGreen);
}

// Draws the whole hall first and the door over it, so a narrower door uncovers more of what is
// already there. `open` is used as an index into the five widths and must be from 0 to 4.
void DrawDoor(Canvas& c, int open) {
  const int x = kDoorX, y = kDoorY;
  // the frame around the doorway
  FillRect(c, x, y, x + kDoorW - 1, y + kDoorH - 1, kBlack);
  FillRect(c, x + 1, y + 1, x + kDoorW - 2, y + kDoorH - 1, kRed);
  FillRect(c, x + 6, y + 6, x + kDoorW - 7, y + kDoorH - 1, kBlack);
  // the hall behind: a lamp-lit green wall and a red carpet
  const int hx0 = x + 8, hx1 = x + kDoorW - 9, hy0 = y + 8, hy1 = y + kDoorH - 1;
  FillRect(c, hx0, hy0, hx1, hy1, kGreen);
  Paint(c,
        Polygon({{hx0 + 14.0, hy1 - 30.0},
                 {hx1 - 14.0, hy1 - 30.0},
                 {hx1 + 1.0, hy1 + 1.0},
                 {hx0 + 0.0, hy1 + 1.0}}),
        kRed);
  Line(c, hx0 + 14, hy1 - 30, hx1 - 14, hy1 - 30, 0.6, kBlack);
  for (int sx = hx0 + 20; sx <= hx1 - 20; sx += 8) Line(c, sx, hy0 + 22, sx, hy0 + 26, 0.5, kBlack);
  PaintOutlined(c, Circle((hx0 + hx1) / 2.0, hy0 + 14, 6), kYellow, 1);
  Line(c, (hx0 + hx1) / 2.0, hy0, (hx0 + hx1) / 2.0, hy0 + 8, 0.6, kBlack);
  PaintOutlined(c, Box(hx0 + 8, hy0 + 36, hx0 + 22, hy0 + 50), kYellow, 1);
  FillRect(c, hx0 + 11, hy0 + 39, hx0 + 19, hy0 + 47, kRed);
  // the door swings in on its hinges at the right
  const double widths[5] = {60, 46, 32, 19, 7};
  const double w = widths[open];
  const double shrink = (60 - w) / 60 * 9;  // its far edge looks shorter
  const double hinge = x + kDoorW - 8;
  const double left = hinge - w;
  const double top = y + 8, bottom = y + kDoorH;
  const Region panel =
      Polygon({{left, top + shrink}, {hinge, top}, {hinge, bottom}, {left, bottom - shrink * 0.3}});
  Paint(c, Grow(panel, 1), kBlack);
  Paint(c, panel, kRed);
  const double f = w / 60;
  // Places a point of the flat door on the slanted panel. t is 0 at the hinge and 1 at the far
  // edge, so the height shrinks evenly between them. At step 2, w = 32 and shrink = 4.2: the point
  // 30, 52 lies 16 pixels from the hinge, t = 0.5, and the top there is 2.1 lower than at the
  // hinge.
  auto at = [&](double u, double v) {
    // door-face coordinates (u across 0-60, v down 0-104) onto the panel
    const double px = left + u * f;
    const double t = (hinge - px) / std::max(w, 1.0);
    const double ytop = top + shrink * t, ybot = bottom - shrink * 0.3 * t;
    return Point{px, ytop + (ybot - ytop) * v / 104};
  };
  // Steps 0 to 3 are wide enough for boxes and knob; the last, 7 pixels wide, gets a single line
  // instead.
  if (w > 12) {
    const double boxes[4][4] = {{8, 8, 27, 46}, {33, 8, 52, 46}, {8, 54, 27, 96}, {33, 54, 52, 96}};
    for (const auto& bx : boxes) {
      const Region pane =
          Polygon({at(bx[0], bx[1]), at(bx[2], bx[1]), at(bx[2], bx[3]), at(bx[0], bx[3])});
      PaintOutlined(c, pane, kYellow, 1);
      const Region inner = Polygon({at(bx[0] + 3, bx[1] + 3), at(bx[2] - 3, bx[1] + 3),
                                    at(bx[2] - 3, bx[3] - 3), at(bx[0] + 3, bx[3] - 3)});
      Paint(c, Grow(inner, 1), kBlack);
      Paint(c, inner, kRed);
    }
    const Point knob = at(6, 52);
    // The knob shrinks with the door, but never below half size: at step 3, f is 0.32 and the
    // radius stays at 1.6.
    PaintOutlined(c, Circle(knob.x, knob.y, 3.2 * std::max(f, 0.5)), kYellow, 1);
  } else {
    // seen edge on
    Line(c, left + w / 2, top + 4, left + w / 2, bottom - 4, 0.6, kYellow);
  }
}

}  // namespace

void DrawHouse(Canvas& c, int door_open) {
  Clear(c, kBlack);
  // grass
  FillRect(c, 0, 158, 319, 191, kGreen);
  // The remainder moves each blade down by 0 to 4 rows, which looks uneven and yet comes out the
  // same on every run. At x = 3 it is 21 % 5 = 1.
  for (int x = 3; x < 320; x += 9)
    Line(c, x, 160 + (x * 7) % 5, x + 2, 163 + (x * 7) % 5, 0.5, kBlack);
  // the house: yellow walls, a red tiled roof, a chimney
  PaintOutlined(c, Box(104, 46, 312, 164), kYellow, 2);
  for (int y = 58; y < 160; y += 12)
    for (int x = 104 + (y / 12 % 2) * 10; x < 310; x += 20) FillRect(c, x, y, x + 5, y, kRed);
  // The chimney comes before the roof, which hides its foot: the slope passes x = 244 at about row
  // 20, while the chimney goes down to row 30.
  PaintOutlined(c, Box(236, 4, 252, 30), kRed, 2);
  FillRect(c, 234, 2, 254, 7, kBlack);
  FillRect(c, 235, 3, 253, 6, kRed);
  const Region roof = Polygon({{94, 52}, {208, 6}, {322, 52}});
  PaintOutlined(c, roof, kRed, 2);
  for (int y = 16; y < 52; y += 7) {
    // Half the roof's width at this row, from its slope of 114 pixels in 46 rows below the tip at
    // row 6. Row 16 gives 10 * 114 / 46 = 24.8. The upright joints then shift by 6 in every other
    // course.
    const double half = (y - 6) * 114.0 / 46.0;
    Line(c, 208 - half, y, 208 + half, y, 0.5, kBlack);
    for (double x = 208 - half + ((y / 7) % 2) * 6; x < 208 + half; x += 12)
      Line(c, x, y, x, y + 6, 0.5, kBlack);
  }
  // a round attic window
  PaintOutlined(c, Circle(208, 34, 8), kYellow, 2);
  Paint(c, Circle(208, 34, 5), kBlack);
  Line(c, 201, 34, 215, 34, 0.5, kYellow);
  Line(c, 208, 28, 208, 40, 0.5, kYellow);
  // the smiling sun
  Region sun = Circle(292, 24, 15);
  // Eight rays, 22.5 degrees apart, from 123.75 to 281.25 degrees. With y growing downwards that
  // is from the lower left, past the left side, to just beyond the top.
  for (int i = 6; i < 14; ++i) {
    const double a = i * M_PI / 8 - M_PI / 16;
    Line(c, 292 + 19 * std::cos(a), 24 + 16 * std::sin(a), 292 + 26 * std::cos(a),
         24 + 22 * std::sin(a), 1.2, kYellow);
  }
  PaintOutlined(c, sun, kYellow, 2);
  Paint(c, Ellipse(287, 20, 1.5, 2), kBlack);
  Paint(c, Ellipse(297, 20, 1.5, 2), kBlack);
  // An ellipse less the same ellipse 2 rows higher leaves a thin crescent at the bottom, the
  // smile.
  Paint(c, Minus(Ellipse(292, 26, 7, 5), Ellipse(292, 24, 7, 5)), kBlack);
  DrawWindow(c, 244, 78, 288, 118);
  DrawDoor(c, door_open);
  // the doorbell the child rings
  PaintOutlined(c, Box(226, 104, 233, 115), kRed, 1);
  PaintOutlined(c, Circle(229.5, 109.5, 2.2), kYellow, 1);
  // the step and the garden path
  FillRect(c, 138, 164, 225, 170, kBlack);
  FillRect(c, 140, 165, 223, 169, kRed);
  const double stones[][3] = {{176, 176, 16}, {170, 186, 18}};
  for (const auto& s : stones) PaintOutlined(c, Ellipse(s[0], s[1], s[2], 4), kYellow, 1);
  // the tree and flowers
  DrawTree(c, 38, 166);
  for (int i = 0; i < 9; ++i) {
    const double x = 8 + i * 11 + (i % 3) * 3;
    DrawFlower(c, x, 174 + (i % 2) * 8, i % 2 ? kRed : kYellow);
  }
  for (int i = 0; i < 6; ++i)
    DrawFlower(c, 236 + i * 14, 176 + (i % 2) * 7, i % 2 ? kYellow : kRed);
  // the bottom text row stays black
  FillRect(c, 0, 192, 319, 199, kBlack);
}

}  // namespace artgen
