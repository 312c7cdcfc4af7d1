#include "launcher/exchange_files.h"

#include <cctype>
#include <climits>
#include <cstdlib>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/machine.h"

namespace launcher {

NameFields PlayerName;

namespace {

// Longest number text worth reading; scanf reads no more digits than fit in
// its own buffer either.
constexpr int kNumberTextBytes = 64;

bool IsSpace(int c) {
  return c != EOF && std::isspace(static_cast<unsigned char>(c));
}

int SkipSpace(std::FILE* file) {
  int c = std::fgetc(file);
  while (IsSpace(c)) c = std::fgetc(file);
  return c;
}

bool IsHexDigit(int c) {
  return c != EOF && std::isxdigit(static_cast<unsigned char>(c));
}
bool IsOctalDigit(int c) {
  return c >= '0' && c <= '7';
}
bool IsDecimalDigit(int c) {
  return c >= '0' && c <= '9';
}

// The first kExchangeFileReadLimit bytes of a data file, to scan from
// memory: a file of any size, or one that never ends, is read at once.
// `bytes` holds them while the file is open.
std::FILE* OpenExchangeFile(const char* name, std::string* bytes, std::string* refusal) {
  if (!vpc::ReadDataFile(name, kExchangeFileReadLimit, bytes, refusal)) return nullptr;
  // fmemopen wants a buffer of at least one byte: a blank reads as nothing.
  if (bytes->empty()) bytes->push_back(' ');
  return fmemopen(bytes->data(), bytes->size(), "r");
}

}  // namespace

std::string FormatPlayerFile(const char* first, const char* last, int game_index) {
  return std::string(first) + "\r\n" + last + "\r\n" + std::to_string(game_index) + "\r\n";
}

bool WritePlayerFile(const char* first, const char* last, int game_index) {
  return vpc::ReplaceDataFile(kPlayerFileName, FormatPlayerFile(first, last, game_index));
}

bool ScanWord(std::FILE* file, char (&out)[kNameFieldBytes]) {
  int c = SkipSpace(file);
  if (c == EOF) return false;
  int length = 0;
  while (c != EOF && !IsSpace(c)) {
    if (length < kNameFieldBytes - 1) out[length++] = static_cast<char>(c);
    c = std::fgetc(file);
  }
  out[length] = '\0';
  if (c != EOF) std::ungetc(c, file);
  return true;
}

bool ScanInteger(std::FILE* file, int* out) {
  char text[kNumberTextBytes];
  int length = 0;
  auto take = [&](int ch) {
    if (length < kNumberTextBytes - 1) text[length++] = static_cast<char>(ch);
  };
  int c = SkipSpace(file);
  if (c == '+' || c == '-') {
    take(c);
    c = std::fgetc(file);
  }
  int digits = 0;
  if (c == '0') {
    take(c);
    ++digits;
    c = std::fgetc(file);
    if (c == 'x' || c == 'X') {
      take(c);
      c = std::fgetc(file);
      while (IsHexDigit(c)) {
        take(c);
        c = std::fgetc(file);
      }
    } else {
      while (IsOctalDigit(c)) {
        take(c);
        c = std::fgetc(file);
      }
    }
  } else {
    while (IsDecimalDigit(c)) {
      take(c);
      ++digits;
      c = std::fgetc(file);
    }
  }
  if (c != EOF) std::ungetc(c, file);
  if (digits == 0) return false;
  text[length] = '\0';
  long value = std::strtol(text, nullptr, 0);
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  *out = static_cast<int>(value);
  return true;
}

bool ReadPlayerFile(NameFields* name, int* game_index, std::string* refusal) {
  std::string bytes;
  std::FILE* file = OpenExchangeFile(kPlayerFileName, &bytes, refusal);
  if (file == nullptr) return false;
  if (ScanWord(file, name->first) && ScanWord(file, name->last)) ScanInteger(file, game_index);
  std::fclose(file);
  return true;
}

bool ReadScoreFile(int* first, int* second, std::string* refusal) {
  std::string bytes;
  std::FILE* file = OpenExchangeFile(kScoreFileName, &bytes, refusal);
  if (file == nullptr) return false;
  if (ScanInteger(file, first)) ScanInteger(file, second);
  std::fclose(file);
  return true;
}

std::string FormatScore(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%2i", value);
  return text;
}

namespace {

// The usual line, or for a name that is no regular file, what it is.
[[noreturn]] void ExitWith(const char* line, const char* name, const std::string& refusal) {
  if (refusal.empty()) {
    vpc::ConsoleWrite(line);
  } else {
    vpc::ConsolePrintf("Error: %s is %s\n", name, refusal.c_str());
  }
  vpc::Exit(0);
}

}  // namespace

void ExitCannotCreatePlayerFile() {
  vpc::ConsoleWrite(kCannotCreatePlayerFile);
  vpc::Exit(0);
}

void ExitCannotOpenPlayerFile(const std::string& refusal) {
  ExitWith(kCannotOpenPlayerFile, kPlayerFileName, refusal);
}

void ExitCannotOpenScoreFile(const std::string& refusal) {
  ExitWith(kCannotOpenScoreFile, kScoreFileName, refusal);
}

}  // namespace launcher
