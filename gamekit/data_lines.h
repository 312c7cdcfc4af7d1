// The games' data files read line by line, and the one form in which a
// fault in them is reported: "FILE, line N: what is wrong".
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace gamekit {

// Calls `line` with each line of the text and its number (from 1), without
// its end (LF or CR LF); stops at the first call that returns false, and
// then returns false.
bool ForEachLine(std::string_view text, const std::function<bool(int, std::string_view)>& line);

// "FILE, line N: what"; a fault of no one line (N 0) is "FILE: what".
std::string FileLineError(std::string_view file, int line, std::string_view what);

}  // namespace gamekit
