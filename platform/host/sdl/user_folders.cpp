// The user's own folders for state and caches (the XDG base directories).
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/host/sdl/private/window.h"

namespace vpc::sdl {

std::string UserFolder(const char* xdg_variable, const char* home_fallback) {
  // A relative value counts as unset, since it would shift with the working directory.
  if (const char* folder = std::getenv(xdg_variable); folder && *folder == '/') return folder;
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::string(home) + "/" + home_fallback;
  }
  return "";
}

bool MakeFolders(const std::string& path) {
  // The search starts at 1 to skip the root's slash: "/a/b/f" makes "/a", then "/a/b", never "f".
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    std::string folder = path.substr(0, slash);
    // Folders already there pass; those made before a failure stay.
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return true;
}

}  // namespace vpc::sdl
