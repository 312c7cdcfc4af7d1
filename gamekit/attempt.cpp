// The attempt shown: the slide, the framed word, the waving figure, the
// praise and the points.
#include "gamekit/attempt.h"

#include <cstdint>

#include "gamekit/balloon.h"
#include "gamekit/figure.h"
#include "gamekit/frame.h"
#include "gamekit/lists.h"
#include "gamekit/pauses.h"
#include "gamekit/play_record.h"
#include "gamekit/score_panel.h"
#include "gamekit/screen.h"
#include "gamekit/session.h"
#include "gamekit/turn.h"
#include "gamekit/turn_order.h"
#include "platform/clock.h"
#include "platform/screen4.h"
#include "platform/speech.h"

namespace gamekit {

std::string PraiseWords[kPraiseCount + 1];

namespace screen = vpc::screen4;

namespace {

constexpr int kFigureX = 130;
constexpr int kFigureY = 78;
constexpr int kSlideRow = 21;
constexpr int kWordRow = 20;
// The slide has no pause of its own; without one a fast machine would show
// only its end.
constexpr uint64_t kSlideStepDelay_us = 50000;

std::string g_praise;  // the last given, said with the word it praises

void SwapFigure(const uint16_t* gone, const uint16_t* comes) {
  PutSprite(kFigureX, kFigureY, gone, PutAction::kXor);
  PutSprite(kFigureX, kFigureY, comes, PutAction::kXor);
}

}  // namespace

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
    vpc::DelayMicros(kSlideStepDelay_us);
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
  vpc::Say(g_praise + " " + ResultWord + "!");
  Cheer();
}

void Cheer() {
  SwapFigure(HandsOnHead, ArmsUp);
  for (int wave = 0; wave < 2; ++wave) {
    ShortPause();
    SwapFigure(ArmsUp, ArmsOut);
    ShortPause();
    SwapFigure(ArmsOut, ArmsUp);
  }
}

const std::string& GivePoints() {
  const std::string& praise = PraiseWords[RandomPick(kPraiseCount)];
  RecordRight();
  Score += 1;
  FrameColour = 1;
  if (TryCount == 0) Score += 2;
  ShowBalloon(praise, 8);
  g_praise = praise;
  return praise;
}

void AwardPoints() {
  GivePoints();
  ShowAttempt();
}

}  // namespace gamekit
