// The score file IN.DAT that the launcher's certificate reads: two lines,
// the score and the score that was possible.
#pragma once

#include <string>

namespace gamekit {

// IN.DAT, written to a temporary file and renamed over the old one. False
// when it cannot be written.
bool WriteScoreFile(int score, int possible);
// A number in the standard number format: sign place, digits, a blank.
std::string FormatNumber(int value);

}  // namespace gamekit
