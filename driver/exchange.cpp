#include "driver/exchange.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <string>

namespace driver {

namespace {

std::string Upper(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// The first bytes of a regular file of that name, in either case.
bool ReadExchangeFile(const char* name, std::string* bytes) {
  for (const std::string& candidate : {std::string(name), Upper(name)}) {
    struct stat info;
    if (stat(candidate.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    std::ifstream in(candidate, std::ios::binary);
    if (!in.is_open()) continue;
    bytes->resize(launcher::kExchangeFileReadLimit);
    in.read(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    bytes->resize(static_cast<std::size_t>(in.gcount()));
    return true;
  }
  return false;
}

}  // namespace

bool ReadScore(int* score, int* possible) {
  std::string bytes;
  if (!ReadExchangeFile(launcher::kScoreFileName, &bytes)) return false;
  int first = 0;
  int second = 0;
  if (launcher::ScanScoreFile(bytes, &first, &second) != 2 || first < 0 || second < 0) return false;
  *score = first;
  *possible = second;
  return true;
}

bool ReadNames(launcher::NameFields* names) {
  std::string bytes;
  if (!ReadExchangeFile(launcher::kPlayerFileName, &bytes)) return false;
  int game_index = 0;
  launcher::ScanPlayerFile(bytes, names, &game_index);
  return true;
}

void RemoveScore() {
  unlink(launcher::kScoreFileName);
  unlink(Upper(launcher::kScoreFileName).c_str());
}

}  // namespace driver
