// The intro (zov_shp1) and the name entry (zov_shp2).
#include "tools/artgen/host_figure.h"
#include "tools/artgen/pictures.h"
#include "tools/artgen/pieces.h"
#include "tools/artgen/sources.h"

namespace artgen {

namespace {

const TextStyle kBalloonBig{kRed, 2, 2, false, 0, 1};
const TextStyle kBalloonSmall{kRed, 1, 1, true, 0, 1};

// Fills a cell 16 wide and 10 high: the card takes columns 1 to 14 of rows 0 to 8, and the feet
// stand in row 9.
void DrawLetterCard(Canvas& c, char letter, int x, int y) {
  FillRect(c, x + 1, y, x + 14, y + 8, kRed);
  // Blacking the corner pixels rounds the card.
  Set(c, x + 1, y, kBlack);
  Set(c, x + 14, y, kBlack);
  Set(c, x + 1, y + 8, kBlack);
  Set(c, x + 14, y + 8, kBlack);
  const TextStyle style{kYellow, 1, 1, true, 16, 1};
  DrawText(c, std::string(1, letter), x, y + 1, style);
  // the little bearer's feet
  FillRect(c, x + 4, y + 9, x + 5, y + 9, kYellow);
  FillRect(c, x + 10, y + 9, x + 11, y + 9, kYellow);
}

void DrawNamePlate(Canvas& c, int ix, int iy) {
  const double x = ix, y = iy;
  // 76 x 24, shown twice as big: the host's name on a ribbon
  const TextStyle style{kYellow, 1, 1, true, 8, 1};
  const Region text = TextRegion("OLD ZOVER", x + 2, y + 7, style);
  // The text grown by one pixel goes down first and leaves a red rim around the yellow letters.
  Paint(c, Grow(text, 1), kRed);
  Paint(c, text, kYellow);
  for (int i = 0; i < 72; ++i) {
    // Six columns at one height, then six a row lower, which makes six waves over the 72 columns.
    const int wave = (i / 6) % 2;
    Set(c, x + 2 + i, y + 18 + wave, kGreen);
    Set(c, x + 2 + i, y + 19 + wave, kGreen);
  }
}

}  // namespace

void DrawShp1(Canvas& c) {
  Clear(c, kBlack);
  // The drawing functions use sheet coordinates, so a piece's origin appears both in the DrawPiece
  // call and inside the lambda, and the two must match.
  DrawPiece(c, 0, 0, 104, 152, [](Canvas& s) { DrawHostPoseA(s, 0, 0); });
  DrawPiece(c, 228, 0, 92, 142, [](Canvas& s) { DrawHostPoseB(s, 228, 0); });
  // piece A: "Hi! I am" beside the host
  DrawPiece(c, 104, 0, 124, 40, [](Canvas& s) {
    DrawBalloon(s, {116, 3, 224, 36, {122, 20}, {128, 30}, {106, 36}});
    DrawTextCentred(s, "Hi! I am", 172, 7, kBalloonBig);
  });
  // piece B: asks for the name; its last four columns are pose B's first
  DrawPiece(c, 104, 87, 124, 40, [](Canvas& s) {
    DrawBalloon(s, {114, 89, 225, 124, {118, 96}, {122, 106}, {105, 97}});
    DrawTextCentred(s, "Now tell me", 170, 92, kBalloonSmall);
    DrawTextCentred(s, "your name!", 170, 103, kBalloonBig);
  });
  DrawPiece(c, 0, 152, 76, 24, [](Canvas& s) { DrawNamePlate(s, 0, 152); });
  // piece E: pose B's right eye, winking
  {
    Canvas wink;
    DrawHostPoseB(wink, 228, 0);
    // Repeats the head centre set in DrawHostPoseB, x + 49.5 and y + 22; if the pose moves its
    // head, this and the copied block must follow.
    CloseRightEye(wink, 228 + 49.5, 22);
    // The eye's centre is (287.5, 12), so the 16 x 8 block from (280, 8) is centred on it.
    CopyRect(wink, 228 + 52, 8, 16, 8, c, 284, 164);
  }
  // the walkers: right-going frames in the upper band, left-going below
  const char* names[9] = {"chick0", "chick1", "chick2", "frog0", "frog1",
                          "frog2",  "bug0",   "bug1",   "bug2"};
  for (int i = 0; i < 9; ++i) {
    DrawGrid(c, GridNamed(names[i]), 16 * i, 179);
    DrawGrid(c, GridNamed(names[i]), 16 * i, 190, true);
  }
  // Eleven cards from column 144 end at column 319, the right edge, so the twelfth goes on the row
  // below.
  for (int i = 0; i < 11; ++i) DrawLetterCard(c, kGreeting[i], 144 + 16 * i, 179);
  DrawLetterCard(c, kGreeting[11], 144, 189);
}

namespace {

void DrawTitle(Canvas& c, int ix, int iy) {
  const double x = ix, y = iy;
  // 220 x 53: the package's name in big friendly letters
  const TextStyle big{kRed, 3, 3, true, 0, 1};
  const std::string title = "WORD SKILLS";
  // Starts at -1 because there is one gap fewer than there are letters.
  int width = -1;
  for (char ch : title) width += TextWidth(std::string(1, ch), big) + 1;
  int lx = x + (220 - width) / 2;
  const uint8_t colours[3] = {kRed, kGreen, kYellow};
  // Counts painted letters and not the space, so the three colours keep their order across the two
  // words: D is red and S, after the space, green.
  int k = 0;
  for (char ch : title) {
    TextStyle s = big;
    s.colour = colours[k % 3];
    const Region r = TextRegion(std::string(1, ch), lx, y + 4, s);
    if (ch != ' ') {
      // Yellow letters get a red rim, as a yellow one would not show.
      Paint(c, Grow(r, 1), s.colour == kYellow ? kRed : kYellow);
      Paint(c, r, s.colour);
      ++k;
    }
    // Has to match the step used to measure the width, or the title drifts off centre.
    lx += TextWidth(std::string(1, ch), s) + 1;
  }
  const TextStyle small{kYellow, 1, 1, true, 0, 1};
  DrawTextCentred(c, "with Old Zover", x + 110, y + 34, small);
  DrawStar(c, x + 15, y + 40, 7, kYellow);
  DrawStar(c, x + 204, y + 40, 7, kYellow);
  DrawStar(c, x + 40, y + 44, 4, kGreen);
  DrawStar(c, x + 180, y + 44, 4, kGreen);
}

void DrawKeyboard(Canvas& c, int ix, int iy) {
  const double x = ix, y = iy;
  // 56 x 38, put under the host while the child types
  const Region body = Polygon(
      {{x + 6.0, y + 10.0}, {x + 50.0, y + 10.0}, {x + 55.0, y + 35.0}, {x + 1.0, y + 35.0}});
  PaintOutlined(c, body, kGreen, 1);
  for (int row = 0; row < 3; ++row) {
    const int ky = y + 13 + row * 7;
    const int inset = 6 - row * 2;
    // The keys follow the slanted sides: the inset shrinks from 6 to 2, which gives rows of 7, 7
    // and 8 keys.
    for (int kx = x + inset + 1; kx + 4 <= x + 55 - inset - 1; kx += 6) {
      // The black square is one pixel larger to the right and below, and its visible edge serves
      // as the key's shadow.
      FillRect(c, kx, ky, kx + 4, ky + 4, kBlack);
      FillRect(c, kx, ky, kx + 3, ky + 3, kYellow);
    }
  }
  FillRect(c, x + 16, y + 33, x + 40, y + 33, kBlack);
  // the cable
  Line(c, x + 28, y + 10, x + 30, y + 2, 0.8, kRed);
  Line(c, x + 30, y + 2, x + 40, y + 1, 0.8, kRed);
}

// `frame` indexes the three lines below and must be 0 to 2.
void DrawAskingPanel(Canvas& c, int x, int y, int frame) {
  // 116 x 40, the host's question typed out in three steps
  DrawBalloon(c, {x + 12.0,
                  y + 2.0,
                  x + 113.0,
                  y + 37.0,
                  {x + 16.0, y + 24.0},
                  {x + 22.0, y + 34.0},
                  {x + 2.0, y + 38.0}});
  DrawTextCentred(c, "Hello!", x + 63, y + 5, kBalloonBig);
  const TextStyle small{kRed, 1, 1, false, 0, 1};
  const char* lines[3] = {"", "Type your", "Type your name!"};
  // The left edge comes from the width of the full line, so the words stay in place as more of
  // them appear.
  DrawText(c, lines[frame], x + 63 - TextWidth("Type your name!", small) / 2, y + 25, small);
}

}  // namespace

void DrawShp2(Canvas& c) {
  Clear(c, kBlack);
  DrawPiece(c, 0, 0, 76, 142, [](Canvas& s) { DrawHostWriting(s, 0, 0); });
  DrawPiece(c, 64, 146, 220, 53, [](Canvas& s) { DrawTitle(s, 64, 146); });
  // i sets both the panel's row and its typing step; panels are 40 high and 48 apart, which leaves
  // 8 rows between them.
  for (int i = 0; i < 3; ++i)
    DrawPiece(c, 192, 48 * i, 116, 40, [i](Canvas& s) { DrawAskingPanel(s, 192, 48 * i, i); });
  DrawPiece(c, 0, 161, 56, 38, [](Canvas& s) { DrawKeyboard(s, 0, 161); });
}

}  // namespace artgen
