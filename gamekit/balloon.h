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

// The balloon with its tail, and `text` on `row`; with two lines, the
// second on its row. The balloon grows wider for a line that would not fit.
void ShowBalloon(std::string_view text, int row = 8);
void ShowBalloon(std::string_view first, int first_row, std::string_view second, int second_row);
// Whether the balloon, as wide as the screen lets it grow, holds `text` on
// `row` (a data file's word that the balloon shows is checked with it).
bool FitsBalloon(std::string_view text, int row);
// One more line in the balloon, centred.
void BalloonLine(int row, std::string_view text);
// "Try again?" and "(Y/N)"; once answered the balloon and the figure go.
// True for Y.
bool AskTryAgain();
// The figure with its arms up and "Try" over the word that was meant,
// followed by "!".
void ShowAnswer(std::string_view word);

}  // namespace gamekit
