/*
 * Loads the small files that programs leave in the current folder and turns them into a score,
 * names and a play record. The readers share one loader for the bytes, and each then hands them to
 * its own parsing. A caller must already be in the run's working folder. RemoveScore has to come
 * before a game starts, so that what is read afterwards was left by that game.
 */
#include "driver/exchange.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <string>

#include "driver/loop.h"

namespace driver {

namespace {

constexpr char kPlayRecordFileName[] = "play.dat";

std::string Upper(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// The first bytes of a regular file of that name, in either case.
bool ReadExchangeFile(const char* name, std::string* bytes) {
  for (const std::string& candidate : {std::string(name), Upper(name)}) {
    struct stat info;
    // The kind is checked before the open, because opening a FIFO of that name could block the
    // driver.
    if (stat(candidate.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    std::ifstream in(candidate, std::ios::binary);
    if (!in.is_open()) continue;
    bytes->resize(launcher::kExchangeFileReadLimit);
    in.read(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    // A file shorter than the limit ends the read early, so the size is cut to the bytes that
    // arrived. An empty file still counts as read.
    bytes->resize(static_cast<std::size_t>(in.gcount()));
    return true;
  }
  return false;
}

}  // namespace

bool ReadScore(int* score, int* possible) {
  std::string bytes;
  if (!ReadExchangeFile(launcher::kScoreFileName, &bytes)) return false;
  return LeftScore(bytes, score, possible);
}

bool ReadNames(launcher::NameFields* names) {
  std::string bytes;
  if (!ReadExchangeFile(launcher::kPlayerFileName, &bytes)) return false;
  int game_index = 0;
  launcher::ScanPlayerFile(bytes, names, &game_index);
  return true;
}

bool ReadPlayRecord(progress::Game* game) {
  std::string bytes;
  if (!ReadExchangeFile(kPlayRecordFileName, &bytes)) return false;
  progress::Game read;
  // Accepted values are digits only and so never negative, which lets the loop after the parse
  // tell a missing line from a zero.
  read.level = read.words_chosen = read.words_played = read.first_try = read.second_try =
      read.seconds = -2;  // not yet seen
  const struct {
    const char* name;
    int* value;
    int most;
  } numbers[] = {{"level", &read.level, 3},
                 {"words_chosen", &read.words_chosen, 10},
                 {"words_played", &read.words_played, 10},
                 {"first_try", &read.first_try, 10},
                 {"second_try", &read.second_try, 10},
                 {"seconds", &read.seconds, 24 * 3600 * 100}};
  bool ended_early_seen = false;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string name = line.substr(0, equals);
    const std::string value = line.substr(equals + 1);
    if (name == "missed") {
      // Words after the tenth, and bytes past the fortieth of a word, are dropped without refusing
      // the record.
      if (!value.empty() && read.missed.size() < 10) read.missed.push_back(value.substr(0, 40));
      continue;
    }
    if (name == "ended_early") {
      if (value != "yes" && value != "no") return false;
      read.ended_early = value == "yes";
      ended_early_seen = true;
      continue;
    }
    for (const auto& number : numbers) {
      if (name != number.name) continue;
      // At most eight digits keep std::stoi within int: 99999999 still converts, and the range
      // check then refuses it.
      if (value.empty() || value.size() > 8 ||
          value.find_first_not_of("0123456789") != std::string::npos) {
        return false;
      }
      *number.value = std::stoi(value);
      if (*number.value > number.most) return false;
    }
  }
  for (const auto& number : numbers) {
    if (*number.value < 0) return false;
  }
  // With words_played 5, first_try 4 and second_try 2 add up to 6, so the record is refused.
  if (!ended_early_seen || read.first_try + read.second_try > read.words_played) return false;
  // Copied only once everything has passed, so a refused record leaves *game as it was. The title
  // and score set by the caller are not touched.
  game->level = read.level;
  game->words_chosen = read.words_chosen;
  game->words_played = read.words_played;
  game->first_try = read.first_try;
  game->second_try = read.second_try;
  game->seconds = read.seconds;
  game->ended_early = read.ended_early;
  game->missed = read.missed;
  return true;
}

void RemoveScore() {
  // Both spellings go, since the loader accepts either. A missing file is no error here.
  for (const char* name : {launcher::kScoreFileName, kPlayRecordFileName}) {
    unlink(name);
    unlink(Upper(name).c_str());
  }
}

}  // namespace driver
