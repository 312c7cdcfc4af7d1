// IN.DAT, read by the launcher's certificate: the score and the score that
// was possible, in the standard number format.
#include "gamekit/score_file.h"

#include <unistd.h>

#include <cstdio>

#include "platform/files.h"

namespace gamekit {

namespace {

constexpr const char* kScoreFile = "IN.DAT";
constexpr const char* kScoreTempFile = "IN.DAT.TMP";

}  // namespace

std::string FormatNumber(int value) {
  const std::string digits = std::to_string(value < 0 ? -static_cast<long>(value) : value);
  return (value < 0 ? "-" : " ") + digits + " ";
}

bool WriteScoreFile(int score, int possible) {
  // Written beside the old file and renamed over it, so that a failure
  // never leaves half a score behind.
  std::FILE* file = vpc::DosOpen(kScoreTempFile, "wb");
  if (file == nullptr) return false;
  const std::string text = FormatNumber(score) + "\r\n" + FormatNumber(possible) + "\r\n";
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  ok = std::fflush(file) == 0 && ok;
  ok = fsync(fileno(file)) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  if (ok) ok = vpc::DosRename(kScoreTempFile, kScoreFile) == 0;
  if (!ok) vpc::DosRemove(kScoreTempFile);
  return ok;
}

}  // namespace gamekit
