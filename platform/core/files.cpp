// DOS-style file names in the current folder, whatever their letter case on
// disk.
#include "platform/files.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace vpc {

namespace {

std::string Lower(std::string_view text) {
  std::string lower;
  for (char c : text)
    lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return lower;
}

}  // namespace

std::string DosPath(std::string_view dos_name) {
  std::string lower = Lower(dos_name);
  // Only plain names live in the current folder; anything with a folder in
  // it is taken as it stands.
  if (dos_name.find('/') != std::string_view::npos) return std::string(dos_name);
  std::vector<std::string> matches;
  if (DIR* dir = opendir(".")) {
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (Lower(name) == lower) matches.push_back(name);
    }
    closedir(dir);
  }
  if (matches.empty()) return lower;
  // Several spellings on disk: the exact one, else the lower-case one, else
  // the first in order, so that the choice never depends on the folder order.
  for (const std::string& name : matches) {
    if (name == dos_name) return name;
  }
  for (const std::string& name : matches) {
    if (name == lower) return name;
  }
  return *std::min_element(matches.begin(), matches.end());
}

std::FILE* DosOpen(std::string_view dos_name, const char* mode) {
  return std::fopen(DosPath(dos_name).c_str(), mode);
}

int DosRemove(std::string_view dos_name) {
  return std::remove(DosPath(dos_name).c_str());
}

int DosRename(std::string_view from, std::string_view to) {
  return std::rename(DosPath(from).c_str(), DosPath(to).c_str());
}

}  // namespace vpc
