#include "driver/folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "driver/say.h"
#include "games_list.h"

namespace driver {

namespace {

constexpr int kSweepAge_s = 60;

bool IsFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The caller's folder as the shell would say it: $PWD when it names the
// current folder, else the folder's physical path.
std::string CallerFolder() {
  const std::string pwd = Variable("PWD");
  struct stat named, current;
  if (!pwd.empty() && pwd[0] == '/' && stat(pwd.c_str(), &named) == 0 && stat(".", &current) == 0 &&
      named.st_dev == current.st_dev && named.st_ino == current.st_ino) {
    return pwd;
  }
  char path[PATH_MAX];
  return getcwd(path, sizeof path) != nullptr ? path : ".";
}

// `runs` made if need be; true when it is a folder of this user's own.
bool OwnFolder(const std::string& runs) {
  mkdir(runs.c_str(), 0700);
  struct stat info;
  if (lstat(runs.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid()) {
    return false;
  }
  chmod(runs.c_str(), 0700);
  return true;
}

// A folder of runs that is this user's alone: in the runtime folder, else
// (none, or one left by another user, a `sudo -E wordskills`) in TMPDIR.
bool RunsFolder(std::string* runs, std::string* error) {
  const std::string runtime = XdgFolder("XDG_RUNTIME_DIR");
  const std::string tmp = Absolute(Variable("TMPDIR").empty() ? "/tmp" : Variable("TMPDIR"));
  const std::string private_runs = tmp + "/wordskills-" + std::to_string(getuid());
  if (!runtime.empty() && IsFolder(runtime) && access(runtime.c_str(), W_OK) == 0) {
    *runs = runtime + "/wordskills";
    if (OwnFolder(*runs)) return true;
    Say("cannot use " + *runs +
        " for the working folder (not a folder of this user's own); using " + private_runs +
        " instead");
  }
  *runs = private_runs;
  if (OwnFolder(*runs)) return true;
  *error = "cannot use " + *runs + " for the working folder (not a folder of this user's own)";
  return false;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// A line `XDG_DOCUMENTS_DIR="FOLDER"` of user-dirs.dirs, blanks allowed
// around its parts: true with FOLDER (all between the first and the last
// quote) in *folder.
bool DocumentsLine(const std::string& line, std::string* folder) {
  const std::string key = "XDG_DOCUMENTS_DIR";
  std::size_t at = 0;
  while (at < line.size() && IsBlank(line[at])) ++at;
  if (line.compare(at, key.size(), key) != 0) return false;
  at += key.size();
  while (at < line.size() && IsBlank(line[at])) ++at;
  if (at == line.size() || line[at] != '=') return false;
  ++at;
  while (at < line.size() && IsBlank(line[at])) ++at;
  if (at == line.size() || line[at] != '"') return false;
  std::size_t end = line.size();
  while (end > at + 1 && IsBlank(line[end - 1])) --end;
  if (end < at + 2 || line[end - 1] != '"') return false;
  *folder = line.substr(at + 1, end - at - 2);
  return true;
}

}  // namespace

std::string Absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  return CallerFolder() + "/" + path;
}

std::string XdgFolder(const char* variable) {
  const std::string value = Variable(variable);
  return !value.empty() && value[0] == '/' ? value : "";
}

std::string DocumentsFolder(const std::string& home, const std::string& config_home) {
  std::string folder;
  std::ifstream dirs(config_home + "/user-dirs.dirs");
  if (dirs.is_open()) {
    std::string line;
    while (std::getline(dirs, line)) {
      DocumentsLine(line, &folder);  // the last one counts
    }
    if (folder == "$HOME" || folder == "$HOME/") {
      folder.clear();
    } else if (folder.rfind("$HOME/", 0) == 0) {
      folder = home + "/" + folder.substr(6);
    } else if (folder.empty() || folder[0] != '/') {
      folder.clear();
    }
  }
  if (!folder.empty() && MakeFolders(folder)) return folder;
  return home;
}

bool MakeFolders(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  return IsFolder(path);
}

void RemoveTree(const std::string& path) {
  std::error_code error;
  std::filesystem::remove_all(path, error);
}

void SweepRuns(const std::string& runs) {
  DIR* dir = opendir(runs.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> old;
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.rfind("run.", 0) != 0) continue;
    const std::string path = runs + "/" + name;
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) continue;
    if (now - info.st_mtime > kSweepAge_s) old.push_back(path);
  }
  closedir(dir);
  for (const std::string& path : old) {
    const int lock = open((path + "/.lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0) continue;
    const bool free = flock(lock, LOCK_EX | LOCK_NB) == 0;
    close(lock);
    if (free) RemoveTree(path);
  }
}

bool MakeRunFolder(RunFolder* folder, std::string* error, int* status) {
  const std::string named = Variable("WORDSKILLS_WORK");
  if (!named.empty()) {
    // A folder named by the caller (tests, a look at the exchange files): kept.
    folder->path = Absolute(named);
    folder->keep = true;
    if (!MakeFolders(folder->path)) {
      *error = "cannot make the working folder " + folder->path;
      *status = 2;
      return false;
    }
    return true;
  }
  *status = 1;
  std::string runs;
  if (!RunsFolder(&runs, error)) return false;
  SweepRuns(runs);
  std::string name = runs + "/run.XXXXXX";
  if (mkdtemp(name.data()) == nullptr) {
    *error = "cannot make a working folder in " + runs;
    return false;
  }
  folder->path = name;
  // Held open, and so locked, by the driver and every program it starts:
  // only a run that is over leaves it free for the sweep.
  const int lock = open((name + "/.lock").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (lock >= 0) flock(lock, LOCK_EX | LOCK_NB);
  return true;
}

bool LinkDataFiles(const std::string& data, const std::string& work, std::string* error) {
  if (!IsFolder(data)) {
    *error = "cannot find the data files in " + data;
    return false;
  }
  // The package's own files only: whatever else lies in the data folder
  // (a stray out.dat) would be linked into every run and written through.
  for (const char* name : games_list::kDataFiles) {
    const std::string file = data + "/" + name;
    struct stat info;
    if (stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    const std::string target = work + "/" + name;
    unlink(target.c_str());
    if (symlink(file.c_str(), target.c_str()) == 0) continue;
    std::error_code copy_error;
    if (!std::filesystem::copy_file(file, target, copy_error)) {
      *error = "cannot put " + std::string(name) + " into " + work;
      return false;
    }
  }
  return true;
}

}  // namespace driver
