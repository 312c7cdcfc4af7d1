#include "launcher/exchange_files.h"

#include <cstdio>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/machine.h"

namespace launcher {

NameFields PlayerName;

namespace {

// The first kExchangeFileReadLimit bytes of a data file, through the
// machine's files (names that are no regular file are refused).
bool ReadExchangeFile(const char* name, std::string* bytes, std::string* refusal) {
  return vpc::ReadDataFile(name, kExchangeFileReadLimit, bytes, refusal);
}

}  // namespace

bool WritePlayerFile(const char* first, const char* last, int game_index) {
  return vpc::ReplaceDataFile(kPlayerFileName, FormatPlayerFile(first, last, game_index));
}

bool ReadPlayerFile(NameFields* name, int* game_index, std::string* refusal) {
  std::string bytes;
  if (!ReadExchangeFile(kPlayerFileName, &bytes, refusal)) return false;
  ScanPlayerFile(bytes, name, game_index);
  return true;
}

bool ReadScoreFile(int* first, int* second, std::string* refusal) {
  std::string bytes;
  if (!ReadExchangeFile(kScoreFileName, &bytes, refusal)) return false;
  ScanScoreFile(bytes, first, second);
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
