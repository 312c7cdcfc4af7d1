// What a game tells the driver for the family's history besides the score:
// PLAY.DAT, written beside IN.DAT at the game's end (IN.DAT itself is the
// certificate's and stays as it is). One "name=value" a line:
//   level=2            the level played, 0 when none was chosen
//   words_chosen=5     the number of words chosen, 0 when none
//   words_played=3     words reached, the last one counting when Esc ends
//   first_try=2        words right at the first try
//   second_try=1       and at the second
//   points=7           the score, as in IN.DAT
//   possible=9         the score that was possible, as in IN.DAT
//   seconds=84         from the game's start to its end
//   ended_early=yes    Esc, or fewer words played than chosen
//   missed=bookcase    one line for each word shown after two wrong tries
#pragma once

#include <string>
#include <string_view>

namespace gamekit {

// A right answer at the turn's try (TryCount 0: the first).
void RecordRight();
// The word that was meant, shown after the wrong tries.
void RecordMissed(std::string_view word);

// PLAY.DAT's text for the game so far, and the file written whole (false
// when it cannot be).
std::string PlayRecordText(int points, int possible);
bool WritePlayRecord(int points, int possible);

}  // namespace gamekit
