// Line splitting and fault lines shared by every data file's reader.
#include "gamekit/data_lines.h"

#include <cstdio>

namespace gamekit {

namespace {

// Cuts a text into numbered lines, checks them against the printable ASCII range and words the
// faults. OnlyShownLetters runs on ForEachLine and takes its line numbers and its stop at the
// first fault from there; FileLineError gives the message its form. Lines are views into the
// caller's text, not copies.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The UTF-8 sequence that starts at `text`, whole, or its first byte.
std::string_view Letter(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // A sequence cut short by the line's end, or broken by a byte not of the form 10xxxxxx, counts
  // as one byte, so the fault shows its hex code instead of half a letter.
  if (length > text.size()) return text.substr(0, 1);
  for (size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return text.substr(0, 1);
  }
  return text.substr(0, length);
}

}  // namespace

bool ForEachLine(std::string_view text, const std::function<bool(int, std::string_view)>& line) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view current = text.substr(0, end);
    if (!current.empty() && current.back() == '\r') current.remove_suffix(1);
    if (!line(++number, current)) return false;
    // Without a final LF the last line ends here. A final LF adds no empty line: "a\n" is one
    // line, "a\n\nb" is three.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return true;
}

bool OnlyShownLetters(std::string_view file, std::string_view text, std::string* fault) {
  return ForEachLine(text, [&](int number, std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    // Comments may hold any bytes, also when blanks stand before the #.
    if (first == std::string_view::npos || line[first] == '#') return true;
    for (size_t i = 0; i < line.size(); ++i) {
      const auto c = static_cast<unsigned char>(line[i]);
      if ((c >= 0x20 && c <= 0x7E) || c == '\t') continue;
      const std::string_view letter = Letter(line.substr(i));
      std::string what;
      if (letter.size() > 1) {
        what.append("\"").append(letter).append("\" is a letter the screen cannot show");
      } else {
        char code[48];
        std::snprintf(code, sizeof code, "the byte 0x%02X is no letter the screen can show", c);
        what = code;
      }
      *fault = FileLineError(file, number, what);
      return false;
    }
    return true;
  });
}

std::string FileLineError(std::string_view file, int line, std::string_view what) {
  std::string error(file);
  if (line > 0) error += ", line " + std::to_string(line);
  return error + ": " + std::string(what);
}

}  // namespace gamekit
