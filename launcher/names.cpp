/*
 * Turns typed lines into single words of limited length, fixes their capitals and centres balloon
 * text. ReadNameWord draws on the line kept between calls and asks the console for another when
 * TakeWord finds no word left.
 */
#include "launcher/names.h"

#include <cctype>
#include <cstring>

#include "platform/console.h"

namespace launcher {

namespace {

// The rest of the last line typed; later reads take their words from it
// before asking for a new line.
std::string g_line;
// Next unread character of g_line; reset together with it.
std::size_t g_line_pos = 0;

constexpr int kBalloonFieldX = 16;
constexpr int kBalloonFieldCells = 10;
constexpr int kHalfCellWidth = 4;

bool IsSpace(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

bool TakeWord(const std::string& line, std::size_t* pos, char (&out)[kNameFieldBytes]) {
  std::size_t at = *pos;
  while (at < line.size() && IsSpace(line[at])) ++at;
  if (at == line.size()) {
    *pos = at;
    return false;
  }
  int length = 0;
  while (at < line.size() && !IsSpace(line[at])) {
    // Characters past the tenth are dropped but still consumed, so they cannot turn up as the next
    // word.
    if (length < kNameMaxChars) out[length++] = line[at];
    ++at;
  }
  out[length] = '\0';
  *pos = at;
  return true;
}

void ReadNameWord(char (&out)[kNameFieldBytes]) {
  // An empty or blank line yields no word and simply leads to another read.
  while (!TakeWord(g_line, &g_line_pos, out)) {
    g_line = vpc::ReadFieldLine(kNameMaxChars, '-');
    g_line_pos = 0;
  }
}

void ApplyCaseRule(char* name) {
  if (name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
  for (int i = 1; i < kNameMaxChars && name[i] != '\0'; ++i) {
    if (name[i] >= 'A' && name[i] <= 'Z') name[i] = static_cast<char>(name[i] - 'A' + 'a');
  }
}

// Half a cell is added per missing character: "Let The" has 7, so x = 16 + 4 x 3 = 28.
int BalloonTextX(const char* text) {
  const int length = static_cast<int>(std::strlen(text));
  return kBalloonFieldX + kHalfCellWidth * (kBalloonFieldCells - length);
}

}  // namespace launcher
