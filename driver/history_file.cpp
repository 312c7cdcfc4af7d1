#include "driver/history_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "driver/exchange.h"
#include "driver/folders.h"
#include "driver/say.h"
#include "tools/progress/history.h"

namespace driver {

namespace {

std::string Now(const char* format) {
  const std::time_t now = std::time(nullptr);
  char text[32] = "";
  std::strftime(text, sizeof text, format, std::localtime(&now));
  return text;
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = write(fd, bytes.data() + done, bytes.size() - done);
    if (count <= 0) return false;
    done += static_cast<std::size_t>(count);
  }
  return true;
}

}  // namespace

std::string HistoryPath(const std::string& data_home) {
  return data_home + "/history.csv";
}

void RecordGame(const std::string& data_home, progress::Game game) {
  if (!MakeFolders(data_home)) {
    Say("cannot make " + data_home + ": the game is not in the history");
    return;
  }
  launcher::NameFields names;
  if (!ReadNames(&names)) return;
  game.date = Now("%Y-%m-%d");
  game.time = Now("%H:%M:%S");
  game.first_name = names.first;
  game.last_name = names.last;

  const std::string path = HistoryPath(data_home);
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  bool ok = fd >= 0 && flock(fd, LOCK_EX) == 0;
  if (ok) {
    struct stat info;
    std::string lines;
    if (fstat(fd, &info) == 0 && info.st_size == 0) lines = progress::kHistoryHeader;
    lines += progress::FormatGame(game) + "\n";
    ok = WriteAll(fd, lines);
  }
  if (fd >= 0 && close(fd) != 0) ok = false;
  if (!ok) Say("cannot add the game to " + path);
}

}  // namespace driver
