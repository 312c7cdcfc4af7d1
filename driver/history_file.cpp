#include "driver/history_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "driver/exchange.h"
#include "driver/folders.h"
#include "driver/say.h"
#include "platform/core/file_kind.h"
#include "tools/progress/history.h"

namespace driver {

namespace {

std::string Now(const char* format) {
  const std::time_t now = std::time(nullptr);
  char text[32] = "";
  std::strftime(text, sizeof text, format, std::localtime(&now));
  return text;
}

// Appends `line` (without its end) to the open history as one write of a
// whole line: after a newline of its own when the file does not end in
// one (an editor's save, an append cut short), so that no two games ever
// share a line. A write cut short is taken back.
bool AppendLine(int fd, const std::string& line) {
  struct stat info;
  if (fstat(fd, &info) != 0) return false;
  std::string bytes;
  char last = '\n';
  if (info.st_size == 0) {
    bytes = progress::kHistoryHeader;
  } else if (pread(fd, &last, 1, info.st_size - 1) != 1) {
    return false;
  }
  if (last != '\n') bytes += '\n';
  bytes += line + "\n";
  ssize_t written;
  do {
    written = write(fd, bytes.data(), bytes.size());
  } while (written < 0 && errno == EINTR);
  if (written == static_cast<ssize_t>(bytes.size())) return true;
  if (written > 0 && ftruncate(fd, info.st_size) != 0) return false;
  return false;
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
  // Nothing but a regular file is the history, and nothing is waited on:
  // a FIFO there would hold the run (and its stop) for ever.
  struct stat info;
  if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    Say("cannot add the game to " + path + ": " + vpc::NotARegularFile(info.st_mode));
    return;
  }
  const int fd = open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  // Past a file size limit the write is cut short, instead of the signal
  // ending the run.
  struct sigaction ignore {};
  struct sigaction saved {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &saved);
  bool ok = fd >= 0 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd, LOCK_EX) == 0 &&
            AppendLine(fd, progress::FormatGame(game));
  sigaction(SIGXFSZ, &saved, nullptr);
  if (fd >= 0 && close(fd) != 0) ok = false;
  if (!ok) Say("cannot add the game to " + path);
}

}  // namespace driver
