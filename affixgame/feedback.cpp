// What the player sees about an attempt and the score: the score panel, the
// praise balloon, the two picks sliding together, the framed word and the
// waving figure.
#include <cmath>
#include <cstdio>

#include "affixgame/game.h"
#include "platform/clock.h"

namespace affixgame {

namespace screen = vpc::screen4;

namespace {

constexpr int kFigureX = 130;
constexpr int kFigureY = 78;
constexpr int kSlideRow = 21;
constexpr int kWordRow = 20;
// The slide has no pause of its own; without one a fast machine would show
// only its end.
constexpr uint64_t kSlideStepDelayUs = 50000;

int RoundPixel(double v) {
  return static_cast<int>(std::lround(v));
}

void SwapFigure(const uint16_t* gone, const uint16_t* comes) {
  PutSprite(kFigureX, kFigureY, gone, PutAction::kXor);
  PutSprite(kFigureX, kFigureY, comes, PutAction::kXor);
}

}  // namespace

void ShowScore() {
  char text[16];
  std::snprintf(text, sizeof text, "%4d", Score);
  PrintAt(4, 30, text);
}

void DrawScorePanel() {
  screen::Box(224, 6, 281, 38, 3);
  PrintAt(2, 30, "SCORE");
  screen::Paint(259, 10, 2, 3);
  screen::Paint(251, 11, 2, 3);
  screen::Paint(268, 20, 2, 3);
  screen::FilledBox(229, 17, 276, 33, 0);
  ShowScore();
}

void FrameText(int row, int column, int length) {
  const int x0 = 8 * column - 14;
  const int y0 = 8 * row + 1;
  const double w = (length + 1) * 8.4;
  for (int v = 1; v <= 2; ++v) {
    screen::Box(x0 + v, y0 + v, RoundPixel(x0 - v + w), y0 - v - 11, FrameColour);
  }
}

void BalloonLine(int row, std::string_view text) {
  const int length = static_cast<int>(text.size());
  const int column = 21 - length / 2;
  PrintAt(row, column, text);
  InvertText(row, column, length);
}

void ShowBalloon(std::string_view text, int row) {
  screen::Ellipse(160, 57, 55, 3, 0.3);
  screen::Paint(160, 60, 3, 3);
  screen::Line(128, 70, 138, 83, 3);
  screen::Line(138, 83, 138, 65, 3);
  screen::Paint(135, 75, 3, 3);
  BalloonLine(row, text);
}

void ShowAttempt() {
  PutSprite(kFigureX, kFigureY, HandsOnHead, PutAction::kXor);
  ShowScore();

  const std::string& p1 = LeftList[LeftPick];
  const std::string& p2 = RightList[RightPick];
  const int l1 = static_cast<int>(p1.size());
  const int l2 = static_cast<int>(p2.size());
  const std::string blanks(l2 + 3, ' ');
  // The blanks of the right pick's own length: without them a short right
  // pick leaves a trail of its last letters as it slides.
  const std::string right_blanks(l2, ' ');
  const double last = (40 - l1 - l2) / 2.0;
  for (int x = 6; x <= last; x += 2) {
    PrintAt(kSlideRow, x, p1);
    PrintAt(kSlideRow, 34 - x, p2);
    vpc::DelayMicros(kSlideStepDelayUs);
    PrintAt(kSlideRow, x, blanks);
    PrintAt(kSlideRow, 34 - x, right_blanks);
    PrintAt(kSlideRow, 40 - x, blanks);
  }
  screen::FilledBox(120, 150, 210, 199, 0);
  screen::FilledBox(0, 144, 319, 198, 0);
  if (ResultWord == "wrong") return;

  const int length = static_cast<int>(ResultWord.size());
  PrintCentred(kWordRow, ResultWord);
  FrameText(kWordRow, 21 - length / 2, length);
  SwapFigure(HandsOnHead, ArmsUp);
  for (int wave = 0; wave < 2; ++wave) {
    ShortPause();
    SwapFigure(ArmsUp, ArmsOut);
    ShortPause();
    SwapFigure(ArmsOut, ArmsUp);
  }
}

void AwardPoints() {
  const std::string& praise = PraiseWords[RandomPick(kPraiseCount)];
  Score += 1;
  FrameColour = 1;
  if (TryCount == 0) Score += 2;
  ShowBalloon(praise, 8);
  ShowAttempt();
}

}  // namespace affixgame
