// The games' data files read line by line, and the one form in which a
// fault in them is reported: "FILE, line N: what is wrong".
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace gamekit {

// Calls `line` with each line of the text and its number (from 1), without
// its end (LF or CR LF) and without the byte-order mark some editors put
// first; stops at the first call that returns false, and then returns false.
bool ForEachLine(std::string_view text, const std::function<bool(int, std::string_view)>& line);

// False with *fault ("FILE, line N: ...") when a line that is not a
// comment (# first) holds a letter the screen's font cannot show: it would
// be drawn as a blank. The font has the printable ASCII characters.
bool OnlyShownLetters(std::string_view file, std::string_view text, std::string* fault);

// "FILE, line N: what"; a fault of no one line (N 0) is "FILE: what".
std::string FileLineError(std::string_view file, int line, std::string_view what);

}  // namespace gamekit
