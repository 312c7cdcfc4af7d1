/*
 * Draws one cartoon figure onto a Canvas by painting regions over each other from back to front,
 * so the order of calls decides what hides what. Hands, head, hat, coat, arms and legs come from
 * shared part functions with fixed proportions, placed by a centre or by joint positions. The pose
 * functions turn the top left corner they are given into such positions, paint the legs, where
 * there are any, before the coat, and finish with the head, whose chin then covers the collar.
 * Nothing is kept between calls except the pixels on the canvas.
 */
#include "tools/artgen/host_figure.h"

#include <cmath>

namespace artgen {

namespace {

constexpr double kHeadRx = 26, kHeadRy = 23;
// DrawHead and CloseRightEye both place the eye with these, so the two stay in step. Canvas y
// grows downwards, hence the negative offset for a point above the centre.
constexpr double kEyeDx = 10, kEyeDy = -10;

// A non-zero offset adds a finger from the palm's centre to p plus that offset. It is painted
// before the palm, which hides its root, and the thumb moves to the right when the finger points
// left.
void DrawHand(Canvas& c, Point p, double point_dx = 0, double point_dy = 0) {
  if (point_dx != 0 || point_dy != 0) {
    const Region finger = Capsule(p.x, p.y, p.x + point_dx, p.y + point_dy, 2.5);
    PaintOutlined(c, finger, kRed, 2);
  }
  PaintOutlined(c, Circle(p.x, p.y, 6.5), kRed, 2);
  // the thumb
  PaintOutlined(c, Circle(p.x + (point_dx < 0 ? 3 : -3), p.y - 4.5, 2.5), kRed, 1);
}

}  // namespace

// Outline widths are given in pixels and do not follow `scale`; only the shapes do.
void DrawHat(Canvas& c, double cx, double cy, double scale, double angle) {
  const double ca = std::cos(angle), sa = std::sin(angle);
  // hat coordinates: u across, v up from the brim's centre
  auto at = [&](double u, double v) {
    // v is subtracted because canvas y grows downwards: at scale 1 and angle 0, at(0, 31) is (cx,
    // cy - 31), the top of the crown.
    return Point{cx + scale * (u * ca + v * sa), cy + scale * (u * sa - v * ca)};
  };
  // Ellipses are built here as 32-sided polygons so that every corner goes through at() and turns
  // with the hat.
  auto oval = [&](double u0, double v0, double ru, double rv) {
    std::vector<Point> p;
    for (int i = 0; i < 32; ++i) {
      const double t = i * M_PI / 16;
      p.push_back(at(u0 + ru * std::cos(t), v0 + rv * std::sin(t)));
    }
    return Polygon(p);
  };
  auto band = [&](double v0, double v1) {
    // Wider than the crown, which is at most 21 to either side, so that intersecting the two gives
    // a stripe ending exactly on the slanted sides.
    return Polygon({at(-25, v0), at(25, v0), at(25, v1), at(-25, v1)});
  };
  const Region crown = Polygon({at(-19, 1), at(19, 1), at(21, 31), at(-21, 31)});
  PaintOutlined(c, Union(crown, oval(0, 31, 21, 3.5)), kGreen, 2);
  Paint(c, Intersect(crown, band(8, 13)), kYellow);
  Paint(c, Intersect(crown, band(6.5, 7.5)), kBlack);
  Paint(c, Intersect(crown, band(13.5, 14.5)), kBlack);
  const Point s0 = at(-12, 18), s1 = at(-13, 27);
  Line(c, s0.x, s0.y, s1.x, s1.y, 1.0, kYellow);
  // The brim comes last to cover the crown's lower edge.
  PaintOutlined(c, oval(0, 0, 31, 4.5), kGreen, 2);
}

// Painted from the back: ears, face, tufts, mouth, moustache, nose, eyes with spectacles, brows,
// hat. Moving a step changes what overlaps; the open mouth, for one, starts at cy + 10.5 and
// relies on the moustache, which reaches cy + 11.8, to hide its top.
void DrawHead(Canvas& c, double cx, double cy, const Face& face, bool hat) {
  // ears
  for (int side : {-1, 1}) PaintOutlined(c, Ellipse(cx + side * 27, cy - 1, 6, 6.5), kRed, 2);
  PaintOutlined(c, Ellipse(cx, cy, kHeadRx, kHeadRy), kRed, 2);
  // white-haired tufts over the ears
  for (int side : {-1, 1}) {
    Region tuft = Union(Circle(cx + side * 25, cy - 4, 5.5), Circle(cx + side * 28, cy + 3, 4.5));
    tuft = Union(tuft, Circle(cx + side * 23, cy - 10, 4));
    PaintOutlined(c, tuft, kYellow, 2);
  }
  // mouth, below the moustache
  if (face.mouth == Mouth::kOpen) {
    const Region mouth = Ellipse(cx, cy + 16, 7, 5.5);
    Paint(c, Grow(mouth, 1), kBlack);
    Paint(c, mouth, kBlack);
    // The tongue reaches cy + 23 but the mouth ends at cy + 21.5, so it is clipped to the mouth to
    // keep red off the chin.
    Paint(c, Intersect(mouth, Ellipse(cx, cy + 20.5, 4.5, 2.5)), kRed);
  } else {
    const double rx = face.mouth == Mouth::kGrin ? 12 : 9;
    // The box starts at the ellipse's centre row and keeps its lower half, which gives a flat top
    // and a curved smile.
    const Region mouth = Intersect(Ellipse(cx, cy + 12, rx, 10.5),
                                   Box(static_cast<int>(cx - 20), static_cast<int>(cy + 12),
                                       static_cast<int>(cx + 20), static_cast<int>(cy + 30)));
    Paint(c, mouth, kBlack);
    Paint(c, Intersect(mouth, Ellipse(cx, cy + 21.5, 4.5, 2)), kRed);
    if (face.mouth == Mouth::kGrin)
      Paint(c,
            Intersect(mouth, Box(static_cast<int>(cx - 8), static_cast<int>(cy + 14),
                                 static_cast<int>(cx + 8), static_cast<int>(cy + 15))),
            kYellow);
  }
  // the moustache, curled at both ends
  Region moustache = Union(Ellipse(cx - 8, cy + 8.5, 9, 3.3), Ellipse(cx + 8, cy + 8.5, 9, 3.3));
  moustache = Union(moustache, Circle(cx - 16, cy + 6.5, 3));
  moustache = Union(moustache, Circle(cx + 16, cy + 6.5, 3));
  PaintOutlined(c, moustache, kYellow, 2);
  // the big round nose with a shine
  PaintOutlined(c, Ellipse(cx, cy + 2, 8, 7), kRed, 2);
  Paint(c, Ellipse(cx - 3, cy - 1, 2, 1.6), kYellow);
  // eyes
  for (int side : {-1, 1}) {
    const double ex = cx + side * kEyeDx, ey = cy + kEyeDy;
    // side 1 is the right eye as seen in the picture, so a wink closes that one and kHappy closes
    // both.
    const bool closed = face.eyes == Eyes::kHappy || (face.eyes == Eyes::kWinkRight && side == 1);
    if (closed) {
      // Taking away the same ellipse moved 1.5 rows down leaves a thin upward arc.
      Region lid = Minus(Ellipse(ex, ey + 1, 5, 4), Ellipse(ex, ey + 2.5, 5, 4));
      Paint(c, lid, kBlack);
    } else {
      Paint(c, Ellipse(ex, ey, 5.5, 3.8), kYellow);
      // A full sideways look moves the pupil 2 pixels, so it reaches ex + 4.2 and stays within the
      // eye's half-width of 5.5. Up and down it moves 1 pixel at most, as the eye is flatter.
      Paint(c, Ellipse(ex + 2 * face.look_x, ey + 1.0 * face.look_y, 2.2, 2.6), kBlack);
    }
    // spectacles
    const Region rim = Minus(Ellipse(ex, ey, 8.5, 7), Ellipse(ex, ey, 6.5, 5.3));
    PaintOutlined(c, rim, kGreen, 1);
  }
  // The bridge: the rims come within 1.5 pixels of the centre line, so this short bar overlaps
  // both.
  PaintOutlined(c, Capsule(cx - 2, cy + kEyeDy - 1, cx + 2, cy + kEyeDy - 1, 1.0), kGreen, 1);
  // bushy brows, raised at the outer ends
  for (int side : {-1, 1}) {
    // Multiplying the offsets by side mirrors one brow into the other; the inner end lies 4 pixels
    // from the centre line, the outer 21.
    const double bx = cx + side * 11;
    const Region brow = Polygon({{bx - side * 7, cy - 17},
                                 {bx - side * 1, cy - 20},
                                 {bx + side * 8, cy - 21},
                                 {bx + side * 10, cy - 17},
                                 {bx + side * 3, cy - 16},
                                 {bx - side * 7, cy - 14.5}});
    PaintOutlined(c, brow, kYellow, 1);
  }
  // One row above the top of the face, so the brim, 4.5 rows to either side of its centre, covers
  // the forehead and the tips of the brows.
  if (hat) DrawHat(c, cx, cy - 24, 1, 0);
}

// Needs the same centre as the DrawHead call before it, since it repaints pixels already there.
void CloseRightEye(Canvas& c, double cx, double cy) {
  const double ex = cx + kEyeDx, ey = cy + kEyeDy;
  // The same ellipse as the open eye, now in the face's colour, wipes out the eye and its pupil
  // and stops short of the rim.
  Paint(c, Ellipse(ex, ey, 5.5, 3.8), kRed);
  Paint(c, Minus(Ellipse(ex, ey + 0.5, 5, 3.3), Ellipse(ex, ey + 2, 5, 3.3)), kBlack);
}

void DrawCoat(Canvas& c, double cx, double top, double length) {
  const double bottom = top + length;
  Region coat =
      Polygon({{cx - 21, top + 2}, {cx + 21, top + 2}, {cx + 27, bottom}, {cx - 27, bottom}});
  // The circles round off the shoulders; joined to the coat before painting, they get one common
  // outline.
  coat = Union(coat, Circle(cx - 17, top + 8, 8));
  coat = Union(coat, Circle(cx + 17, top + 8, 8));
  PaintOutlined(c, coat, kGreen, 2);
  // the shirt front and the coat's edge
  const Region shirt = Polygon({{cx - 8, top}, {cx + 8, top}, {cx, top + 18}});
  // The shirt starts at top but the coat's front at top + 2, so clipping keeps the collar level
  // with the coat.
  Paint(c, Intersect(shirt, coat), kYellow);
  Line(c, cx - 8, top + 1, cx, top + 18, 0.8, kBlack);
  Line(c, cx + 8, top + 1, cx, top + 18, 0.8, kBlack);
  Line(c, cx, top + 18, cx, bottom, 0.7, kBlack);
  // Buttons stop 4 rows short of the hem: a length of 45 gives two, at top + 23 and top + 32, and
  // 55 gives four.
  for (double by = top + 23; by < bottom - 4; by += 9) {
    PaintOutlined(c, Circle(cx - 4, by, 2.2), kYellow, 1);
  }
  // the bow tie
  const Region bow = Union(Polygon({{cx - 10, top - 2}, {cx, top + 3}, {cx - 10, top + 8}}),
                           Polygon({{cx + 10, top - 2}, {cx, top + 3}, {cx + 10, top + 8}}));
  PaintOutlined(c, bow, kRed, 1);
  PaintOutlined(c, Circle(cx, top + 3, 2.6), kRed, 1);
  Set(c, static_cast<int>(cx - 6), static_cast<int>(top + 2), kYellow);
  Set(c, static_cast<int>(cx + 6), static_cast<int>(top + 4), kYellow);
}

// Both halves are joined before painting so that no outline crosses the elbow. The hand is left to
// the caller, which paints it afterwards over the cuff.
void DrawArm(Canvas& c, Point shoulder, Point elbow, Point hand) {
  const Region sleeve = Union(Capsule(shoulder.x, shoulder.y, elbow.x, elbow.y, 5.5),
                              Capsule(elbow.x, elbow.y, hand.x, hand.y, 5));
  PaintOutlined(c, sleeve, kGreen, 2);
}

void DrawLegs(Canvas& c, double cx, double hip, double sole, double spread) {
  for (int side : {-1, 1}) {
    // `spread` moves the feet and not the hips: with 3, the legs start 9 pixels from the centre
    // and end 12 from it.
    const double fx = cx + side * (9 + spread);
    PaintOutlined(c, Capsule(cx + side * 9, hip, fx, sole - 6, 5), kRed, 2);
    PaintOutlined(c, Ellipse(fx + side * 4, sole - 4, 10, 4.5), kYellow, 2);
  }
}

// The hanging arm goes behind the coat and the raised one in front. The hips at y + 118 lie under
// the hem at y + 123.
void DrawHostPoseA(Canvas& c, int ix, int iy) {
  const double x = ix, y = iy;
  const double cx = x + 50, cy = y + 57;
  DrawLegs(c, cx, y + 118, y + 148, 3);
  DrawArm(c, {cx - 19, y + 86}, {cx - 30, y + 102}, {cx - 31, y + 118});
  DrawHand(c, {cx - 31, y + 120});
  DrawCoat(c, cx, y + 78, 45);
  DrawArm(c, {cx + 19, y + 86}, {cx + 37, y + 84}, {cx + 42, y + 66});
  DrawHand(c, {cx + 42, y + 62});
  DrawHead(c, cx, cy, {Eyes::kOpen, Mouth::kSmile, -0.3, 0.2}, true);
}

void DrawHostPoseB(Canvas& c, int ix, int iy) {
  const double x = ix, y = iy;
  const double cx = x + 49.5, cy = y + 22;
  DrawLegs(c, cx, y + 96, y + 139, 4);
  DrawCoat(c, cx, y + 43, 55);
  DrawArm(c, {cx - 19, y + 52}, {cx - 30, y + 72}, {cx - 27, y + 92});
  DrawHand(c, {cx - 27, y + 94});
  // raising his hat to the children, held out in front of him
  DrawArm(c, {cx + 19, y + 52}, {cx + 32, y + 70}, {cx + 22, y + 80});
  // The hat lies between sleeve and hand, so the hand stays in front; the head is then drawn
  // without one.
  DrawHat(c, cx + 2, y + 104, 0.85, -0.3);
  DrawHand(c, {cx + 24, y + 84});
  DrawHead(c, cx, cy, {Eyes::kOpen, Mouth::kGrin, 0.2, 0.3}, false);
}

void DrawHostWriting(Canvas& c, int ix, int iy) {
  const double x = ix, y = iy;
  const double cx = x + 36, cy = y + 57;
  DrawLegs(c, cx, y + 112, y + 139, 1);
  // Painted before the coat, which hides the forearm's end, so no hand is drawn for this arm.
  DrawArm(c, {cx - 18, y + 86}, {cx - 29, y + 98}, {cx - 17, y + 106});
  DrawCoat(c, cx, y + 78, 38);
  // a big pencil, held up with its point to the top right
  const Point tip{x + 74, y + 74}, end{x + 44, y + 130};
  const double len = std::hypot(tip.x - end.x, tip.y - end.y);
  const double ux = (tip.x - end.x) / len, uy = (tip.y - end.y) / len;  // along, to the tip
  // The direction turned by a right angle and stretched to 4.5, which makes the pencil 9 pixels
  // wide.
  const double nx = -uy * 4.5, ny = ux * 4.5;                           // across, half the width
  auto along = [&](double t) { return Point{end.x + ux * t, end.y + uy * t}; };
  const Point grip = along(20);
  DrawArm(c, {cx + 18, y + 86}, {cx + 28, y + 106}, {grip.x + 2, grip.y});
  const Point a0 = along(0), a1 = along(len - 12), a2 = along(6);
  const Region wood = Polygon({{a0.x - nx, a0.y - ny},
                               {a1.x - nx, a1.y - ny},
                               tip,
                               {a1.x + nx, a1.y + ny},
                               {a0.x + nx, a0.y + ny}});
  PaintOutlined(c, wood, kYellow, 2);
  Paint(c, Intersect(wood, Circle(tip.x, tip.y, 4.5)), kBlack);
  const Point a3 = along(len - 12);
  Line(c, a2.x, a2.y, a3.x, a3.y, 0.6, kRed);
  // the bare wood of the sharpened end
  Paint(c, Intersect(wood, Minus(Circle(tip.x, tip.y, 12), Circle(tip.x, tip.y, 4.5))), kRed);
  // Slightly narrower than the red ring beneath it, so a one-pixel red line remains at each end of
  // the bare wood.
  Paint(c, Intersect(wood, Minus(Circle(tip.x, tip.y, 11), Circle(tip.x, tip.y, 5.5))), kYellow);
  const Region eraser = Polygon({{a0.x - nx, a0.y - ny},
                                 {a2.x - nx, a2.y - ny},
                                 {a2.x + nx, a2.y + ny},
                                 {a0.x + nx, a0.y + ny}});
  PaintOutlined(c, eraser, kRed, 1);
  // After the pencil, so that the fingers close over it.
  DrawHand(c, grip);
  DrawHead(c, cx, cy, {Eyes::kOpen, Mouth::kOpen, 0.6, -0.2}, true);
}

// Coat and sleeves run below y + 112, the last row of this piece, so the hem and the missing hands
// fall outside it.
void DrawHostMenuSmile(Canvas& c, int ix, int iy) {
  const double x = ix, y = iy;
  const double cx = x + 44, cy = y + 57;
  DrawCoat(c, cx, y + 78, 40);
  DrawArm(c, {cx - 19, y + 86}, {cx - 31, y + 100}, {cx - 33, y + 112});
  DrawArm(c, {cx + 19, y + 86}, {cx + 31, y + 100}, {cx + 33, y + 112});
  DrawHead(c, cx, cy, {Eyes::kOpen, Mouth::kGrin, -0.8, 0.3}, true);
}

void DrawHostMenuPoint(Canvas& c, int ix, int iy) {
  const double x = ix, y = iy;
  const double cx = x + 46, cy = y + 57;
  DrawCoat(c, cx, y + 78, 40);
  DrawArm(c, {cx + 19, y + 86}, {cx + 31, y + 100}, {cx + 33, y + 112});
  DrawArm(c, {cx - 19, y + 88}, {cx - 30, y + 98}, {x + 14, y + 82});
  // The fingertip lands at (x + 2, y + 77), and the pupils are turned fully to the same side.
  DrawHand(c, {x + 14, y + 80}, -12, -3);
  DrawHead(c, cx, cy, {Eyes::kOpen, Mouth::kOpen, -1, 0.2}, true);
}

}  // namespace artgen
