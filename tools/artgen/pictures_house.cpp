// The greeting and the goodbye: the house (zov_hse), the door frames and the
// balloon (zov_door), the open door and the host's mask (zov_dor2).
#include "tools/artgen/host_figure.h"
#include "tools/artgen/output.h"
#include "tools/artgen/pictures.h"
#include "tools/artgen/pieces.h"

namespace artgen {

namespace {

// The balloon the launcher writes in: yellow inside over x 16-95, y 6-55.
void DrawDoorBalloon(Canvas& c, int ix, int iy) {
  const double x = ix, y = iy;
  DrawBalloon(c, {x + 4.0,
                  y + 2.0,
                  x + 106.0,
                  y + 59.0,
                  {x + 92.0, y + 50.0},
                  {x + 103.0, y + 38.0},
                  {x + 121.0, y + 59.0}});
}

void CutDoor(Canvas& c, int frame, int x, int y) {
  Canvas house;
  DrawHouse(house, frame);
  CopyRect(house, kDoorX, kDoorY, kDoorW, kDoorH, c, x, y);
}

}  // namespace

void DrawHse(Canvas& c) {
  DrawHouse(c, 0);
}

void DrawDoor(Canvas& c) {
  Clear(c, kBlack);
  for (int i = 0; i < 4; ++i) CutDoor(c, i, 76 * i, 0);
  DrawPiece(c, 0, 129, 124, 62, [](Canvas& s) { DrawDoorBalloon(s, 0, 129); });
  PaintMask(c, 0, 129, 124, 62, c, 128, 129);
}

void DrawDor2(Canvas& c) {
  Clear(c, kBlack);
  CutDoor(c, 4, 0, 0);
  Canvas host;
  DrawPiece(host, 0, 0, 104, 152, [](Canvas& s) { DrawHostPoseA(s, 0, 0); });
  PaintMask(host, 0, 0, 104, 152, c, 84, 0);
}

}  // namespace artgen
