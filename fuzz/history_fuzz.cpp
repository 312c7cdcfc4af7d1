// The progress report's reading of history.csv on arbitrary files: it never
// fails on a regular file, every text it takes is UTF-8, every game's numbers
// are whole and in range, and a name written back and read again is the same.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/progress/history.h"

namespace {

std::string g_path;

bool Utf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead >= 0x80 && lead < 0xC2) return false;
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

void Write(const std::string& bytes) {
  const int fd = open(g_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    std::abort();
  }
  close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/dev/shm/history_fuzz.XXXXXX";
  if (mkdtemp(folder) == nullptr) std::abort();
  g_path = std::string(folder) + "/history.csv";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Write(std::string(reinterpret_cast<const char*>(data), size));
  progress::History history;
  std::string error;
  if (!progress::ReadHistory(g_path, &history, &error)) std::abort();
  if (history.notes.size() > 3) std::abort();
  for (const progress::Game& game : history.games) {
    if (!Utf8(game.first_name) || !Utf8(game.last_name) || !Utf8(game.title)) std::abort();
    if (game.first_name.empty() || game.title.empty()) std::abort();
    if (game.score < 0 || game.possible < 0) std::abort();
  }
  // A game written as its line and read back is the same game.
  if (!history.games.empty()) {
    const progress::Game& game = history.games.front();
    Write(std::string(progress::kHistoryHeader) + progress::FormatGame(game) + "\n");
    progress::History again;
    if (!progress::ReadHistory(g_path, &again, &error) || again.games.size() != 1) std::abort();
    const progress::Game& back = again.games.front();
    if (back.first_name != game.first_name || back.last_name != game.last_name ||
        back.title != game.title || back.score != game.score || back.possible != game.possible) {
      std::abort();
    }
  }
  return 0;
}
