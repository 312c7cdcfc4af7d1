// DOS-style file names in the current folder, whatever their letter case on
// disk, and the data files read as regular files and replaced whole.
#include "platform/files.h"

#include "platform/core/core.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/file_kind.h"

namespace vpc {

namespace {

// Attempts at a fresh temporary name before giving up on the folder.
constexpr int kTempNameTries = 100;

void SetRefusal(std::string* refusal, const std::string& line) {
  if (refusal) *refusal = line;
}

std::string ErrorText(const std::string& path, int error) {
  return path + ": " + std::strerror(error);
}

bool WriteAll(int fd, std::string_view bytes, off_t at) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = pwrite(fd, bytes.data() + done, bytes.size() - done, at + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;  // a regular file: the signal is seen next
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Creates a temporary file beside `path` under a name no one else has,
// exclusively (O_EXCL never follows a link). -1 with errno when it cannot.
int CreateTemp(const std::string& path, std::string* temp) {
  static unsigned serial = 0;
  for (int attempt = 0; attempt < kTempNameTries; ++attempt) {
    *temp = path + "." + std::to_string(getpid()) + "-" + std::to_string(serial++) + ".tmp";
    int fd = open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Errors of making the temporary file after which writing in place may
// still work: the folder may not be written, or names are in the way.
bool InPlaceMayWork(int error) {
  return error == EACCES || error == EPERM || error == EROFS || error == EEXIST;
}

// The type of what `path` names, following links; false when it names
// nothing (or a link that leads nowhere).
bool TypeOf(const std::string& path, mode_t* mode) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return false;
  *mode = info.st_mode;
  return true;
}

bool IsLink(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Writes `bytes` over the regular file `path` where it is: the new bytes
// first, then the length cut, so a failure leaves as much as it can.
bool WriteInPlace(const std::string& path, std::string_view bytes, std::string* error) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    SetRefusal(error, ErrorText(path, errno));
    return false;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    SetRefusal(error, path + ": " + NotARegularFile(info.st_mode));
    close(fd);
    return false;
  }
  bool ok = WriteAll(fd, bytes, 0) && ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
            fsync(fd) == 0;
  int saved = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    saved = errno;
  }
  if (!ok) SetRefusal(error, ErrorText(path, saved));
  return ok;
}

}  // namespace

std::string DosPath(std::string_view dos_name) {
  std::string lower = core::Lower(dos_name);
  // Only plain names live in the current folder; anything with a folder in
  // it is taken as it stands.
  if (dos_name.find('/') != std::string_view::npos) return std::string(dos_name);
  std::vector<std::string> matches;
  if (DIR* dir = opendir(".")) {
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (core::Lower(name) == lower) matches.push_back(name);
    }
    closedir(dir);
  }
  if (matches.empty()) return lower;
  // Several spellings on disk: the lower-case one, so that both programs
  // name the file they create, else the exact one, else the first in order,
  // so that the choice never depends on the folder order.
  for (const std::string& name : matches) {
    if (name == lower) return name;
  }
  for (const std::string& name : matches) {
    if (name == dos_name) return name;
  }
  return *std::min_element(matches.begin(), matches.end());
}

std::FILE* DosOpen(std::string_view dos_name, const char* mode) {
  return std::fopen(DosPath(dos_name).c_str(), mode);
}

int DosRemove(std::string_view dos_name) {
  return std::remove(DosPath(dos_name).c_str());
}

namespace {

std::FILE* OpenRegularFile(const std::string& path, const char* mode, std::string* refusal) {
  SetRefusal(refusal, "");
  // Without O_NONBLOCK, opening a FIFO would wait for a writer for ever.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    SetRefusal(refusal, NotARegularFile(info.st_mode));
    close(fd);
    errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = fdopen(fd, mode);
  if (file == nullptr) close(fd);
  return file;
}

}  // namespace

std::FILE* OpenDataFile(std::string_view dos_name, const char* mode, std::string* refusal) {
  return OpenRegularFile(DosPath(dos_name), mode, refusal);
}

bool ReadDataFile(std::string_view dos_name, size_t limit, std::string* bytes,
                  std::string* refusal) {
  return core::ReadFileAt(DosPath(dos_name), limit, bytes, refusal);
}

bool ReplaceDataFile(std::string_view dos_name, std::string_view bytes, std::string* error) {
  return core::ReplaceFileAt(DosPath(dos_name), bytes, error);
}

bool CanReplaceDataFile(std::string_view dos_name, std::string* why) {
  return core::CanReplaceFileAt(DosPath(dos_name), why);
}

bool ReadSystemWordList(size_t limit, std::string* bytes) {
  for (const char* path : {"/usr/share/dict/words", "/usr/share/dict/american-english"}) {
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      close(fd);
      continue;
    }
    bytes->clear();
    char piece[65536];
    ssize_t got = 0;
    while (bytes->size() < limit &&
           (got = read(fd, piece, std::min(sizeof piece, limit - bytes->size()))) > 0) {
      bytes->append(piece, static_cast<size_t>(got));
    }
    close(fd);
    if (got >= 0) return true;
  }
  return false;
}

namespace core {

std::string Lower(std::string_view text) {
  std::string lower;
  for (char c : text)
    lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return lower;
}

bool ReadFileAt(const std::string& path, size_t limit, std::string* bytes, std::string* refusal) {
  std::FILE* file = OpenRegularFile(path, "rb", refusal);
  if (file == nullptr) return false;
  // In pieces: the files are small, the limit is for the ones that are not.
  bytes->clear();
  char piece[4096];
  while (bytes->size() < limit) {
    const size_t got = std::fread(piece, 1, std::min(sizeof piece, limit - bytes->size()), file);
    bytes->append(piece, got);
    if (got == 0) break;
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  return !failed;
}

bool ReplaceFileAt(const std::string& path, std::string_view bytes, std::string* error) {
  SetRefusal(error, "");
  mode_t mode = 0;
  const bool exists = TypeOf(path, &mode);
  if (exists && !S_ISREG(mode)) {
    SetRefusal(error, path + ": " + NotARegularFile(mode));
    return false;
  }
  // A link is kept: its target is the file that readers find.
  if (exists && IsLink(path)) return WriteInPlace(path, bytes, error);
  std::string temp;
  int fd = CreateTemp(path, &temp);
  if (fd < 0) {
    const int saved = errno;
    if (exists && InPlaceMayWork(saved)) return WriteInPlace(path, bytes, error);
    SetRefusal(error, ErrorText(temp, saved));
    return false;
  }
  bool ok = WriteAll(fd, bytes, 0) && fsync(fd) == 0;
  int saved = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    saved = errno;
  }
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    saved = errno;
  }
  if (!ok) {
    unlink(temp.c_str());
    SetRefusal(error, ErrorText(path, saved));
  }
  return ok;
}

bool CanReplaceFileAt(const std::string& path, std::string* why) {
  SetRefusal(why, "");
  mode_t mode = 0;
  const bool exists = TypeOf(path, &mode);
  if (exists && !S_ISREG(mode)) {
    SetRefusal(why, NotARegularFile(mode));
    return false;
  }
  if (!exists || !IsLink(path)) {
    std::string temp;
    int fd = CreateTemp(path, &temp);
    if (fd >= 0) {
      close(fd);
      unlink(temp.c_str());
      return true;
    }
    const int saved = errno;
    if (!exists || !InPlaceMayWork(saved)) {
      SetRefusal(why, std::strerror(saved));
      return false;
    }
  }
  int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    SetRefusal(why, std::strerror(errno));
    return false;
  }
  close(fd);
  return true;
}

}  // namespace core

}  // namespace vpc
