/*
 * Writes a file by way of a hidden temporary in the target's own folder, so that the old content
 * stays until the new is complete. Opening decides between that and writing in place, and an empty
 * `temporary` marks the second for every later step. The caller writes through `file`, then
 * commits or abandons; a commit that fails has already abandoned the output itself.
 */
#include "platform/printer/output_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/file_kind.h"

namespace vpc {

namespace {

constexpr int kMostFreeNames = 1000;

// The temporary must share the target's folder because rename and link work only within one file
// system. "page.pdf" gives ".", "/page.pdf" gives "/".
std::string Folder(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string FileName(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "NAME (n).ext" for n > 1.
std::string NumberedName(const std::string& path, int number) {
  if (number <= 1) return path;
  std::size_t slash = path.rfind('/');
  std::size_t dot = path.rfind('.');
  std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
  // A dot in a folder's name or at the start of the file's name begins no extension: number 2
  // turns "out/page.pdf" into "out/page (2).pdf", but "dir.d/page" into "dir.d/page (2)".
  std::size_t cut = dot != std::string::npos && dot > name_start ? dot : path.size();
  return path.substr(0, cut) + " (" + std::to_string(number) + ")" + path.substr(cut);
}

// Reads errno, so it must run before any cleanup that could change it.
std::string Failure(const char* what, const std::string& path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// Needs an open file. `file` is cleared first, so that a later OutputAbandon cannot close it
// twice. ferror also catches a write that failed earlier, and the flush's errno is kept because
// fclose may overwrite it.
bool CloseFile(OutputFile* output, std::string* error) {
  std::FILE* file = output->file;
  output->file = nullptr;
  const bool flushed = std::fflush(file) == 0 && std::ferror(file) == 0;
  const int saved = errno;
  const bool closed = std::fclose(file) == 0;
  if (!flushed) errno = saved;
  if (flushed && closed) return true;
  *error = Failure("cannot write", output->path);
  return false;
}

}  // namespace

bool OutputOpen(const std::string& path, OutputFile* output, std::string* error, OutputRule rule) {
  *output = OutputFile{};
  output->path = path;
  struct stat info {};
  // lstat looks at a link itself, so a link passes here even when it leads to a device.
  if (rule == OutputRule::kFilesOnly && lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) &&
      !S_ISLNK(info.st_mode)) {
    *error = "cannot write " + path + ": " + NotARegularFile(info.st_mode);
    return false;
  }
  // stat follows links, so a link to a device is written through, while one to a regular file goes
  // on to the temporary and is itself replaced by the rename.
  if (rule == OutputRule::kDevicesInPlace && stat(path.c_str(), &info) == 0 &&
      !S_ISREG(info.st_mode)) {
    if (S_ISDIR(info.st_mode)) {
      errno = EISDIR;
      *error = Failure("cannot write", path);
      return false;
    }
    // A device (a printer port, /dev/null): written where it is.
    output->file = std::fopen(path.c_str(), "wb");
    if (output->file == nullptr) *error = Failure("cannot open", path);
    return output->file != nullptr;
  }
  std::string pattern = Folder(path) + "/." + FileName(path) + ".XXXXXX";
  int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) {
    *error = Failure("cannot create", path);
    return false;
  }
  // The mode a plain create would give (mkstemp makes it private).
  mode_t mask = umask(0);
  // umask can be read only by setting it, so the old value goes straight back; 022 gives the file
  // mode 0644.
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  output->temporary = pattern;
  output->file = fdopen(fd, "wb");
  if (output->file == nullptr) {
    *error = Failure("cannot create", path);
    // Without a stream nothing else owns the descriptor, so it is closed here.
    close(fd);
    unlink(pattern.c_str());
    output->temporary.clear();
    return false;
  }
  return true;
}

bool OutputCommit(OutputFile* output, std::string* error) {
  if (!CloseFile(output, error)) {
    OutputAbandon(output);
    return false;
  }
  if (output->temporary.empty()) return true;
  if (std::rename(output->temporary.c_str(), output->path.c_str()) != 0) {
    *error = Failure("cannot write", output->path);
    OutputAbandon(output);
    return false;
  }
  // Once renamed, the temporary's name must be forgotten, or a later OutputAbandon would try to
  // remove it.
  output->temporary.clear();
  return true;
}

bool OutputCommitFree(OutputFile* output, std::string* placed, std::string* error) {
  if (!CloseFile(output, error)) {
    OutputAbandon(output);
    return false;
  }
  if (output->temporary.empty()) {
    *placed = output->path;
    return true;
  }
  for (int number = 1; number <= kMostFreeNames; ++number) {
    std::string name = NumberedName(output->path, number);
    // A hard link never replaces a file: the first name free now is ours.
    if (link(output->temporary.c_str(), name.c_str()) == 0) {
      // Both names now lead to the same file, so dropping the temporary one loses no bytes.
      unlink(output->temporary.c_str());
      output->temporary.clear();
      *placed = name;
      return true;
    }
    if (errno == EEXIST) continue;
    // No hard links here (some shared folders): a name made exclusively.
    if (errno == EPERM || errno == EOPNOTSUPP || errno == EMLINK || errno == EXDEV) {
      // O_EXCL claims the name with an empty file, which the rename then replaces; a name already
      // taken moves on to the next number.
      int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd < 0 && errno == EEXIST) continue;
      if (fd >= 0) close(fd);
      if (fd >= 0 && std::rename(output->temporary.c_str(), name.c_str()) == 0) {
        output->temporary.clear();
        *placed = name;
        return true;
      }
    }
    *error = Failure("cannot write", name);
    OutputAbandon(output);
    return false;
  }
  errno = EEXIST;
  *error = Failure("cannot write", output->path);
  OutputAbandon(output);
  return false;
}

// May be called again or after a commit: each part is skipped once its field is cleared.
void OutputAbandon(OutputFile* output) {
  if (output->file != nullptr) std::fclose(output->file);
  output->file = nullptr;
  if (!output->temporary.empty()) unlink(output->temporary.c_str());
  output->temporary.clear();
}

bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes,
                    std::string* error) {
  OutputFile output;
  if (!OutputOpen(path, &output, error)) return false;
  // An empty `bytes` skips the write but still commits, leaving an empty file.
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), output.file) != bytes.size()) {
    *error = Failure("cannot write", path);
    OutputAbandon(&output);
    return false;
  }
  return OutputCommit(&output, error);
}

}  // namespace vpc
