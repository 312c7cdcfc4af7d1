// The child's name as the name entry takes it: single words from the
// console's line input, at most ten characters, capitalised; and where the
// speech balloons place a line of text.
#pragma once

#include <cstddef>
#include <string>

#include "launcher/exchange_files.h"

namespace launcher {

constexpr int kNameMaxChars = 10;

// Takes the next word of `line` from *pos on: blanks and line ends before it
// are skipped, it ends at the first white space after it, and only its first
// kNameMaxChars characters are kept. False when the line has no more words.
bool TakeWord(const std::string& line, std::size_t* pos, char (&out)[kNameFieldBytes]);

// Reads one word from the console's line input into the name field at the
// cursor (kNameMaxChars dashes), reading further lines until a word comes:
// a second word on a line is what the next call returns.
void ReadNameWord(char (&out)[kNameFieldBytes]);

// First letter a-z made upper case, letters A-Z among the next nine made
// lower case; every other character stays.
void ApplyCaseRule(char* name);

// The x at which a balloon line sits centred in the ten-cell field from x 16.
int BalloonTextX(const char* text);

}  // namespace launcher
