// A game's words from its data file in the working folder: the package's,
// or a teacher's list that the driver put there, with the package's own
// beside it as "package-NAME". A list that cannot be played is said on the
// screen and standard error, and the package's is played instead.
//
// With WORDSKILLS_CHECK_WORDS=yes the program only checks its list: each
// fault and warning a line on standard error, and exit status 0 for a list
// it would play, 1 for one it would not.
#pragma once

#include <string>
#include <string_view>

namespace gamekit {

// Reads and checks the list `name`: false with *fault, one line, when it
// cannot be played.
using ReadList = bool (*)(std::string_view name, std::string* fault);

// Loads the list through `read` as above; `warnings`, when given, says what
// is doubtful in a list that can be played. Ends the program when no list
// can be played (or, checking, when the check is done).
void LoadWordList(std::string_view name, ReadList read, void (*warnings)() = nullptr);

}  // namespace gamekit
