// OUT.DAT, left by the launcher: the player's first and last name.
#include "gamekit/player_file.h"

#include <cstdio>

#include "platform/files.h"

namespace gamekit {

std::string FirstName;
std::string LastName;

namespace {

constexpr const char* kPlayerFile = "OUT.DAT";
// The launcher writes three short lines; more is not a player file.
constexpr size_t kPlayerFileLimit = 64 * 1024;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

}  // namespace

bool ReadCommaField(std::string_view text, size_t* pos, std::string* field) {
  size_t at = *pos;
  // Leading blanks and empty lines come before a field.
  while (at < text.size() && (IsBlank(text[at]) || IsLineEnd(text[at]))) ++at;
  if (at >= text.size()) {
    *pos = at;
    return false;
  }
  std::string value;
  if (text[at] == '"') {
    ++at;
    // An unclosed quote ends with its line.
    while (at < text.size() && text[at] != '"' && !IsLineEnd(text[at])) value += text[at++];
    if (at < text.size() && text[at] == '"') ++at;
    while (at < text.size() && text[at] != ',' && !IsLineEnd(text[at])) ++at;
  } else {
    while (at < text.size() && text[at] != ',' && !IsLineEnd(text[at])) value += text[at++];
    while (!value.empty() && IsBlank(value.back())) value.pop_back();
  }
  if (at < text.size() && text[at] == ',') ++at;
  *pos = at;
  *field = value;
  return true;
}

bool ReadPlayerFile(std::string* first_name, std::string* last_name) {
  std::string text;
  if (!vpc::ReadDataFile(kPlayerFile, kPlayerFileLimit, &text)) return false;
  size_t pos = 0;
  std::string first;
  std::string last;
  if (!ReadCommaField(text, &pos, &first) || !ReadCommaField(text, &pos, &last)) return false;
  *first_name = first;
  *last_name = last;
  return true;
}

}  // namespace gamekit
