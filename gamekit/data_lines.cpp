// Line splitting and fault lines shared by every data file's reader.
#include "gamekit/data_lines.h"

namespace gamekit {

bool ForEachLine(std::string_view text, const std::function<bool(int, std::string_view)>& line) {
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view current = text.substr(0, end);
    if (!current.empty() && current.back() == '\r') current.remove_suffix(1);
    if (!line(++number, current)) return false;
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return true;
}

std::string FileLineError(std::string_view file, int line, std::string_view what) {
  std::string error(file);
  if (line > 0) error += ", line " + std::to_string(line);
  return error + ": " + std::string(what);
}

}  // namespace gamekit
