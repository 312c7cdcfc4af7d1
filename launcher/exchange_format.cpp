/*
 * Turns the exchange files' fields into text and back. Each file scan opens a copy of the bytes as
 * a memory stream and takes its fields in turn, each starting where the one before stopped. The
 * first missing field ends the scan, and the count returned says how far it got.
 */
#include "launcher/exchange_format.h"

#include <cctype>
#include <climits>
#include <cstdlib>

namespace launcher {

namespace {

// Longest number text worth reading; scanf reads no more digits than fit in
// its own buffer either.
constexpr int kNumberTextBytes = 64;

// EOF is tested first because the cast would turn it into an ordinary byte value.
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

// The bytes as a file to scan from memory.
std::FILE* OpenBytes(std::string* bytes) {
  // fmemopen wants a buffer of at least one byte: a blank reads as nothing.
  if (bytes->empty()) bytes->push_back(' ');
  return fmemopen(bytes->data(), bytes->size(), "r");
}

}  // namespace

std::string FormatPlayerFile(const char* first, const char* last, int game_index) {
  return std::string(first) + "\r\n" + last + "\r\n" + std::to_string(game_index) + "\r\n";
}

bool ScanWord(std::FILE* file, char (&out)[kNameFieldBytes]) {
  int c = SkipSpace(file);
  if (c == EOF) return false;
  int length = 0;
  while (c != EOF && !IsSpace(c)) {
    // Characters past the nineteenth are read but not stored, so the next scan starts after the
    // whole word and not inside it.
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
  // A leading zero already counts as a digit, so 0 alone is a number. In 08 the 8 is no octal
  // digit: the result is 0 and the 8 stays for the next scan.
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
  // Base 0 lets strtol read the prefix itself: 0x1F gives 31, 010 gives 8. A value beyond long
  // comes back as long's limit and is then cut to int's.
  long value = std::strtol(text, nullptr, 0);
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  *out = static_cast<int>(value);
  return true;
}

int ScanPlayerFile(const std::string& bytes, NameFields* name, int* game_index) {
  // The stream reads straight from this copy, so the copy must outlive it.
  std::string copy = bytes;
  std::FILE* file = OpenBytes(&copy);
  if (file == nullptr) return 0;
  int fields = 0;
  if (ScanWord(file, name->first)) {
    fields = 1;
    if (ScanWord(file, name->last)) {
      fields = 2;
      if (ScanInteger(file, game_index)) fields = 3;
    }
  }
  std::fclose(file);
  return fields;
}

int ScanScoreFile(const std::string& bytes, int* first, int* second) {
  std::string copy = bytes;
  std::FILE* file = OpenBytes(&copy);
  if (file == nullptr) return 0;
  int fields = 0;
  if (ScanInteger(file, first)) {
    fields = 1;
    if (ScanInteger(file, second)) fields = 2;
  }
  std::fclose(file);
  return fields;
}

}  // namespace launcher
