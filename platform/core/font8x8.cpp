// The virtual PC's 8 x 8 font, read from its text grid (font8x8.txt) that
// the build compiles in.
#include "platform/core/font8x8.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace vpc {

namespace {

constexpr std::string_view kFontText =
#include "font8x8_text.inc"
    ;

constexpr int kRows = 8;

struct Font {
  uint8_t rows[256][kRows] = {};
};

// Each block: a line "0xNN c", then eight lines of '#' and '.'; other
// lines are comments.
Font ParseFont() {
  Font font;
  std::string_view text = kFontText;
  int code = -1;
  int row = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.size() >= 4 && line.substr(0, 2) == "0x") {
      code = static_cast<int>(std::strtol(std::string(line.substr(2, 2)).c_str(), nullptr, 16));
      row = 0;
      continue;
    }
    if (line.size() != 8 || line.find_first_not_of("#.") != std::string_view::npos) continue;
    if (code < 0 || row >= kRows) continue;
    uint8_t bits = 0;
    for (size_t x = 0; x < 8; ++x) {
      if (line[x] == '#') bits = static_cast<uint8_t>(bits | (0x80 >> x));
    }
    font.rows[code][row++] = bits;
  }
  return font;
}

const Font& TheFont() {
  static const Font font = ParseFont();
  return font;
}

}  // namespace

const uint8_t* Glyph(uint8_t code) {
  return TheFont().rows[code];
}

}  // namespace vpc
