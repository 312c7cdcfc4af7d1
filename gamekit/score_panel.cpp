// The score panel.
#include "gamekit/score_panel.h"

#include <cstdio>

#include "gamekit/screen.h"
#include "gamekit/session.h"
#include "platform/screen4.h"

namespace gamekit {

namespace screen = vpc::screen4;

void ShowScore() {
  char text[16];
  // The padding blanks overwrite the digits of the score before: 7 prints as three blanks and "7".
  std::snprintf(text, sizeof text, "%4d", Score);
  PrintAt(4, 30, text);
}

void DrawScorePanel() {
  screen::Box(224, 6, 281, 38, 3);
  PrintAt(2, 30, "SCORE");
  // The first two fills start inside the R and the O, which the third, started below the letters,
  // cannot reach.
  screen::Paint(259, 10, 2, 3);
  screen::Paint(251, 11, 2, 3);
  screen::Paint(268, 20, 2, 3);
  screen::FilledBox(229, 17, 276, 33, 0);
  ShowScore();
}

}  // namespace gamekit
