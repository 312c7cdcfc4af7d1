// The speech balloon and what it says.
#include "gamekit/balloon.h"

#include <string>

#include "gamekit/buttons.h"
#include "gamekit/figure.h"
#include "gamekit/keys.h"
#include "gamekit/screen.h"
#include "platform/screen4.h"
#include "platform/speech.h"

namespace gamekit {

namespace screen = vpc::screen4;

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

bool AskTryAgain() {
  ShowBalloon("Try again?", 8);
  BalloonLine(9, "(Y/N)");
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
  ShowBalloon("Try", 7);
  BalloonLine(8, std::string(word) + "!");
  vpc::Say("Try " + std::string(word) + "!");
}

}  // namespace gamekit
