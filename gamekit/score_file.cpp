// IN.DAT, read by the launcher's certificate: the score and the score that
// was possible, in the standard number format.
#include "gamekit/score_file.h"

#include <cstdio>

#include "platform/files.h"

namespace gamekit {

namespace {

constexpr const char* kScoreFile = "IN.DAT";

}  // namespace

std::string FormatNumber(int value) {
  const std::string digits = std::to_string(value < 0 ? -static_cast<long>(value) : value);
  return (value < 0 ? "-" : " ") + digits + " ";
}

bool WriteScoreFile(int score, int possible) {
  // Replaced whole, so that a failure never leaves half a score behind.
  return vpc::ReplaceDataFile(kScoreFile,
                              FormatNumber(score) + "\r\n" + FormatNumber(possible) + "\r\n");
}

}  // namespace gamekit
