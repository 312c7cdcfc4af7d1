// The speech balloon above the figure in the middle of the screen (rows
// 7-9, dark letters on yellow): praise, "Try again? (Y/N)", and the word
// that was meant.
#pragma once

#include <string_view>

namespace gamekit {

// The try-again answers' buttons (buttons.h), under the figure.
constexpr int kTryAgainAnswerRow = 17;
constexpr int kTryAgainYesColumn = 17;
constexpr int kTryAgainNoColumn = 24;

// The balloon with its tail, and `text` on `row`.
void ShowBalloon(std::string_view text, int row = 8);
// One more line in the balloon, centred.
void BalloonLine(int row, std::string_view text);
// "Try again?" and "(Y/N)"; once answered the balloon and the figure go.
// True for Y.
bool AskTryAgain();
// The figure with its arms up and "Try" over the word that was meant,
// followed by "!".
void ShowAnswer(std::string_view word);

}  // namespace gamekit
