// The menu: its background (zov_ins), the host and the panel (zov_shp3), the
// host pointing and the balloons (zov_shp4).
#include <cmath>

#include "games_list.h"

#include "tools/artgen/host_figure.h"
#include "tools/artgen/output.h"
#include "tools/artgen/pictures.h"
#include "tools/artgen/pieces.h"

namespace artgen {

namespace {

void DrawPaintCan(Canvas& c, int x, int y, uint8_t colour) {
  PaintOutlined(c, Box(x, y, x + 13, y + 16), colour, 1);
  FillRect(c, x, y + 5, x + 13, y + 10, kYellow);
  // A yellow can would swallow its yellow label, so there the same band is painted over in red.
  if (colour == kYellow) FillRect(c, x, y + 5, x + 13, y + 10, kRed);
  Line(c, x + 2, y - 1, x + 7, y - 5, 0.5, kYellow);
  Line(c, x + 7, y - 5, x + 11, y - 1, 0.5, kYellow);
}

void DrawWrench(Canvas& c, double x, double y) {
  Line(c, x, y, x, y + 26, 1.6, kYellow);
  PaintOutlined(c, Circle(x, y, 4.5), kYellow, 1);
  Paint(c,
        Box(static_cast<int>(x) - 1, static_cast<int>(y) - 5, static_cast<int>(x) + 1,
            static_cast<int>(y)),
        kBlack);
}

void DrawHammer(Canvas& c, double x, double y) {
  Line(c, x, y, x, y + 26, 1.5, kRed);
  PaintOutlined(c,
                Box(static_cast<int>(x) - 7, static_cast<int>(y) - 3, static_cast<int>(x) + 7,
                    static_cast<int>(y) + 3),
                kGreen, 1);
}

void DrawToyCar(Canvas& c, double x, double y) {
  // Cabin and chassis are joined into one region first, so the outline goes round the whole car
  // and no line is left where the two overlap.
  const Region body =
      Union(Superellipse(x + 30, y + 14, 30, 7, 4), Superellipse(x + 28, y + 5, 16, 7, 4));
  PaintOutlined(c, body, kRed, 2);
  Paint(c, Superellipse(x + 22, y + 5, 5, 4, 4), kYellow);
  Paint(c, Superellipse(x + 35, y + 5, 5, 4, 4), kYellow);
  for (double wx : {x + 12, x + 48}) {
    PaintOutlined(c, Circle(wx, y + 21, 6), kGreen, 2);
    Paint(c, Circle(wx, y + 21, 2), kYellow);
  }
  Paint(c, Circle(x + 58, y + 11, 1.8), kYellow);
}

}  // namespace

void DrawIns(Canvas& c) {
  Clear(c, kBlack);
  // the garage: a green pegboard wall, a red floor, a shelf of paint
  FillRect(c, 0, 0, 319, 163, kBlack);
  PaintOutlined(c, Box(150, 4, 316, 84), kGreen, 2);
  // One black pixel every 8 makes the holes of the pegboard. The tools are drawn afterwards, so
  // that they cover the holes behind them.
  for (int y = 10; y < 82; y += 8)
    for (int x = 156; x < 314; x += 8) Set(c, x, y, kBlack);
  DrawWrench(c, 262, 12);
  DrawHammer(c, 282, 12);
  DrawWrench(c, 300, 14);
  DrawHammer(c, 248, 40);
  // the shelf on the right
  FillRect(c, 270, 120, 319, 124, kYellow);
  FillRect(c, 270, 125, 319, 125, kBlack);
  DrawPaintCan(c, 273, 102, kRed);
  DrawPaintCan(c, 289, 102, kGreen);
  DrawPaintCan(c, 305, 102, kYellow);
  // a toolbox on the floor
  PaintOutlined(c, Box(274, 146, 314, 162), kRed, 2);
  FillRect(c, 274, 151, 314, 152, kBlack);
  PaintOutlined(c, Box(290, 148, 298, 150), kYellow, 1);
  Line(c, 286, 146, 288, 139, 1, kYellow);
  Line(c, 288, 139, 300, 139, 1, kYellow);
  Line(c, 300, 139, 302, 146, 1, kYellow);
  // the floor
  FillRect(c, 0, 164, 319, 199, kRed);
  // Chequered tiles of 16 x 9: every other row of tiles starts 16 pixels further right. Row 164
  // starts at x = 0, row 173 gives 9 / 9 % 2 = 1 and starts at x = 16. Four rows fill 164 to 199
  // exactly.
  for (int y = 164; y < 200; y += 9)
    for (int x = ((y - 164) / 9 % 2) * 16; x < 320; x += 32)
      FillRect(c, x, y, x + 15, y + 8, kBlack);
  FillRect(c, 0, 163, 319, 163, kYellow);
  DrawToyCar(c, 20, 170);
  // the garage's sign
  Line(c, 30, 0, 30, 10, 0.6, kYellow);
  Line(c, 120, 0, 120, 10, 0.6, kYellow);
  PaintOutlined(c, Superellipse(75, 38, 70, 28, 5), kRed, 2);
  // Taking the smaller shape out of the larger leaves a ring about 2 pixels wide, a yellow line
  // set in from the edge of the red sign.
  Paint(c, Minus(Superellipse(75, 38, 66, 24, 5), Superellipse(75, 38, 64, 22, 5)), kYellow);
  const TextStyle line1{kYellow, 1, 1, true, 0, 1};
  const TextStyle line2{kYellow, 2, 2, true, 0, 1};
  DrawTextCentred(c, "Old Zover's", 75, 20, line1);
  DrawOutlinedTextCentred(c, "GARAGE", 75, 32, line2);
}

namespace {

// The two rolls set the height: centred on y + 15 with a radius of 13 and a rim of 2, they go from
// y + 0 to y + 30, which is all of the 31 rows. DrawPiece cuts off anything beyond that.
void DrawScroll(Canvas& c, int ix, int iy) {
  const double x = ix, y = iy;
  // 60 x 31: the rolled-up menu before it opens
  const Region paper = Box(x + 8, y + 6, x + 51, y + 24);
  PaintOutlined(c, paper, kYellow, 2);
  for (int ly = y + 10; ly <= y + 20; ly += 5) FillRect(c, x + 14, ly, x + 45, ly, kGreen);
  for (int ex : {x + 6, x + 53}) {
    PaintOutlined(c, Ellipse(ex, y + 15, 5, 13), kYellow, 2);
    Paint(c, Ellipse(ex, y + 15, 1.5, 4), kRed);
  }
  PaintOutlined(c, Box(x + 27, y + 4, x + 32, y + 26), kRed, 1);
}

const TextStyle kCaption{kYellow, 1, 1, true, 0, 1};

void DrawPanel(Canvas& c, int ix, int iy) {
  const double x = ix, y = iy;
  // 156 x 84: the four captions fit their highlight boxes
  FillRect(c, x, y, x + 155, y + 83, kRed);
  FillRect(c, x + 5, y + 4, x + 150, y + 79, kBlack);
  // One yellow pixel in each corner of the red border.
  for (int px : {x + 2, x + 153})
    for (int py : {y + 2, y + 81}) Set(c, px, py, kYellow);
  // The list's first three games, then Quit: the launcher's menu entries
  // are in this order.
  const char* captions[4] = {games_list::kGames[0].title, games_list::kGames[1].title,
                             games_list::kGames[2].title, "Quit"};
  // The rows are 14 apart to match the highlight. WriteScenes puts the panel at 8, 80 and inverts
  // a box at 16, 100, which is x + 8, y + 20 on the panel, one row above the second caption at 21.
  // The box is 140 wide and captions start 2 pixels inside it, so a title may be up to 138 pixels
  // wide.
  const int rows[4] = {7, 21, 35, 49};
  for (int i = 0; i < 4; ++i) DrawText(c, captions[i], x + 10, y + rows[i], kCaption);
  FillRect(c, x + 8, y + 59, x + 147, y + 59, kRed);
  const TextStyle hint{kGreen, 1, 1, false, 0, 1};
  DrawTextCentred(c, "Pick with the arrow keys,", x + 78, y + 63, hint);
  DrawTextCentred(c, "then press Enter.", x + 78, y + 72, hint);
}

// The balloon of sprites 4 and 5 (100 x 53); both share its outline.
Balloon MenuBalloon(int x, int y) {
  // The first two tail points lie inside the body, above its lower edge at y + 43, so that tail
  // and body join without a gap. With the default rim of 2 the body's outline begins at row y + 0
  // of the piece.
  return {x + 3.0,
          y + 2.0,
          x + 88.0,
          y + 43.0,
          {x + 62.0, y + 40.0},
          {x + 80.0, y + 38.0},
          {x + 84.0, y + 51.0}};
}

void DrawMenuBalloon(Canvas& c, int x, int y, const char* line1, const char* line2) {
  DrawBalloon(c, MenuBalloon(x, y));
  const TextStyle big{kRed, 2, 2, true, 0, 1};
  // x + 46 is the middle of the balloon's body, (3 + 88) / 2 = 45.5, and not of the 100 pixel
  // piece, which also has to hold the tail.
  DrawTextCentred(c, line1, x + 46, y + 5, big);
  DrawTextCentred(c, line2, x + 46, y + 23, big);
}

}  // namespace

// Each piece is drawn at the place it has on the sheet, because DrawPiece copies the rectangle
// from the same coordinates of its scratch canvas. A mask is made from the finished piece, so it
// has to come after it. The panel gets none, as it is a full rectangle that is copied whole.
// WriteScenes uses the same rectangles, so a piece moved here must be moved there as well.
void DrawShp3(Canvas& c) {
  Clear(c, kBlack);
  DrawPiece(c, 0, 0, 88, 113, [](Canvas& s) { DrawHostMenuSmile(s, 0, 0); });
  PaintMask(c, 0, 0, 88, 113, c, 88, 0);
  DrawPiece(c, 0, 115, 156, 84, [](Canvas& s) { DrawPanel(s, 0, 115); });
  DrawPiece(c, 176, 115, 60, 31, [](Canvas& s) { DrawScroll(s, 176, 115); });
  PaintMask(c, 176, 115, 60, 31, c, 176, 155);
}

void DrawShp4(Canvas& c) {
  Clear(c, kBlack);
  DrawPiece(c, 0, 0, 88, 112, [](Canvas& s) { DrawHostMenuPoint(s, 0, 0); });
  PaintMask(c, 0, 0, 88, 112, c, 88, 0);
  DrawPiece(c, 0, 125, 100, 53, [](Canvas& s) { DrawMenuBalloon(s, 0, 125, "Pick a", "game!"); });
  // This one mask serves both balloons. A change to the outline of only one of them would leave
  // the other with a mask that does not fit.
  PaintMask(c, 0, 125, 100, 53, c, 104, 125);
  DrawPiece(c, 208, 125, 100, 53, [](Canvas& s) { DrawMenuBalloon(s, 208, 125, "Well", "done!"); });
}

}  // namespace artgen
