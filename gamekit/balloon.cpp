// The speech balloon and what it says.
#include "gamekit/balloon.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "gamekit/buttons.h"
#include "gamekit/figure.h"
#include "gamekit/keys.h"
#include "gamekit/screen.h"
#include "platform/screen4.h"
#include "platform/speech.h"

namespace gamekit {

namespace screen = vpc::screen4;

namespace {

// The balloon: an ellipse round (160, 57), 16.5 pixels high above and below
// its middle; 55 wide each way, or wider for a line that needs it, up to
// where the lists' headings on row 8 begin.
constexpr int kBalloonX = 160;
constexpr int kBalloonY = 57;
constexpr double kBalloonRadius = 55;
constexpr double kBalloonAspect = 0.3;
constexpr double kBalloonHalfHeight = kBalloonRadius * kBalloonAspect;
constexpr double kWidestRadius = 71;

struct Line {
  int row;
  std::string_view text;
};

int LineColumn(std::string_view text) {
  return 21 - static_cast<int>(text.size()) / 2;
}

// Whether every pixel of the line's cells lies inside a balloon `radius`
// wide: the cell corner farthest from the middle within the ellipse.
bool LineInside(const Line& line, double radius) {
  const int left = 8 * (LineColumn(line.text) - 1);
  const int right = left + 8 * static_cast<int>(line.text.size()) - 1;
  const int top = 8 * (line.row - 1);
  const double dx = std::max(kBalloonX - left, right - kBalloonX) + 0.5;
  const double dy = std::max(kBalloonY - top, top + 7 - kBalloonY) + 0.5;
  return (dx / radius) * (dx / radius) + (dy / kBalloonHalfHeight) * (dy / kBalloonHalfHeight) <= 1;
}

// The narrowest balloon that holds the lines; the widest when none does.
double RadiusFor(std::initializer_list<Line> lines) {
  for (double radius = kBalloonRadius; radius < kWidestRadius; ++radius) {
    bool inside = true;
    for (const Line& line : lines) inside = inside && LineInside(line, radius);
    if (inside) return radius;
  }
  return kWidestRadius;
}

void DrawBalloon(double radius) {
  if (radius == kBalloonRadius) {
    screen::Ellipse(kBalloonX, kBalloonY, kBalloonRadius, 3, kBalloonAspect);
  } else {
    screen::Ellipse(kBalloonX, kBalloonY, radius, 3, kBalloonHalfHeight / radius);
  }
  screen::Paint(160, 60, 3, 3);
  screen::Line(128, 70, 138, 83, 3);
  screen::Line(138, 83, 138, 65, 3);
  screen::Paint(135, 75, 3, 3);
}

void ShowLines(std::initializer_list<Line> lines) {
  DrawBalloon(RadiusFor(lines));
  for (const Line& line : lines) BalloonLine(line.row, line.text);
}

}  // namespace

bool FitsBalloon(std::string_view text, int row) {
  return LineInside({row, text}, kWidestRadius);
}

void BalloonLine(int row, std::string_view text) {
  const int length = static_cast<int>(text.size());
  const int column = LineColumn(text);
  PrintAt(row, column, text);
  InvertText(row, column, length);
}

void ShowBalloon(std::string_view text, int row) {
  ShowLines({{row, text}});
}

void ShowBalloon(std::string_view first, int first_row, std::string_view second, int second_row) {
  ShowLines({{first_row, first}, {second_row, second}});
}

bool AskTryAgain() {
  // A row between them, so that the tails of "again?" stand clear.
  ShowBalloon("Try again?", 7, "(Y/N)", 9);
  vpc::Say("Try again? Y or N.");
  // The answers under the figure, where the middle is clear of the lists.
  OfferYesNo(kTryAgainAnswerRow, kTryAgainYesColumn, kTryAgainNoColumn);
  const std::string key = AskYesNo();
  WithdrawButtons();
  screen::FilledBox(100, 40, 219, 144, 0);
  return IsYes(key);
}

void ShowAnswer(std::string_view word) {
  PutSprite(130, 78, ArmsUp, PutAction::kCopy);
  const std::string line = std::string(word) + "!";
  ShowBalloon("Try", 7, line, 8);
  vpc::Say("Try " + std::string(word) + "!");
}

}  // namespace gamekit
