// Old Zover, the host: a jolly old gentleman with a red face, a huge yellow
// moustache and bushy brows, green spectacles, a tall green hat and a green
// coat with a red bow tie. Every pose is put together from the same parts so
// that he looks the same everywhere.
#pragma once

#include "tools/artgen/canvas.h"

namespace artgen {

enum class Eyes { kOpen, kHappy, kWinkRight };
enum class Mouth { kSmile, kOpen, kGrin };

struct Face {
  Eyes eyes = Eyes::kOpen;
  Mouth mouth = Mouth::kSmile;
  double look_x = 0, look_y = 0;  // pupils, -1 to 1
};

// Head centre; the eyes sit 10 rows above it, 10 pixels to either side.
void DrawHead(Canvas& c, double cx, double cy, const Face& face, bool hat);
// The top hat alone, its brim centred at (cx, cy), `scale` times its size on
// his head, turned clockwise by `angle` (radians).
void DrawHat(Canvas& c, double cx, double cy, double scale, double angle);
// Coat from the shoulders (centre x, top y) down `length` rows.
void DrawCoat(Canvas& c, double cx, double top, double length);
// An arm in a green sleeve from shoulder to hand, bent at the elbow.
void DrawArm(Canvas& c, Point shoulder, Point elbow, Point hand);
// Legs in red trousers and yellow shoes, from the hip down to the soles.
void DrawLegs(Canvas& c, double cx, double hip, double sole, double spread);
// Closes the right eye of a head drawn at (cx, cy), leaving the rim.
void CloseRightEye(Canvas& c, double cx, double cy);

// The standing host of the intro and the door, 104 x 152, at (x, y).
void DrawHostPoseA(Canvas& c, int x, int y);
// The host raising his hat, 92 x 142.
void DrawHostPoseB(Canvas& c, int x, int y);
// The host with a big pencil, 76 x 142, for the name entry.
void DrawHostWriting(Canvas& c, int x, int y);
// Head and shoulders for the menu, 88 x 113: smiling, then pointing up left.
void DrawHostMenuSmile(Canvas& c, int x, int y);
void DrawHostMenuPoint(Canvas& c, int x, int y);

}  // namespace artgen
