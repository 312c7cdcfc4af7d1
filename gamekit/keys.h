// Reading keys at the games' prompts: one key without echo, yes or no, a
// digit in a range, SPACE or Esc. Every prompt answers a key it does not take
// with a beep and waits again.
#pragma once

#include <string>
#include <string_view>

namespace gamekit {

extern std::string LastKey;  // the key WaitKey took last

// Waits for a key and takes it: one character, or for an extended key
// (arrows, function keys) character 0 and the scan code. A click is the key
// of the offered button it hits (buttons.h); other clicks are passed over.
std::string WaitKey();
// "Y", "y", "N" or "n"; other keys beep.
std::string AskYesNo();
bool IsYes(std::string_view key);
// Offers Y and N buttons at a text row, beside a question (buttons.h).
void OfferYesNo(int row, int yes_column, int no_column);
// Returns after SPACE; Esc ends the game (EscQuit, then EndGame).
void WaitSpaceOrEsc();
// A digit key from `lowest` to `highest`, echoed at the text cursor.
int ReadDigit(char lowest, char highest);

}  // namespace gamekit
