// Built twice: with WORDSKILLS_DRIVER_PROGRAM_DIR and WORDSKILLS_DRIVER_DATA_DIR
// as absolute folders (the build tree's driver), or as folders relative to
// the driver's own (the installed one).
#include "driver/places.h"

#include <unistd.h>

#include <climits>
#include <filesystem>

namespace driver {

namespace {

std::string Place(const char* folder) {
  std::filesystem::path path(folder);
  if (path.is_absolute()) return path.lexically_normal().string();
  char self[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return folder;
  self[length] = '\0';
  path = std::filesystem::path(self).parent_path() / path;
  std::string place = path.lexically_normal().string();
  while (place.size() > 1 && place.back() == '/') place.pop_back();
  return place;
}

}  // namespace

std::string ProgramFolder() {
  return Place(WORDSKILLS_DRIVER_PROGRAM_DIR);
}

std::string DataFolder() {
  return Place(WORDSKILLS_DRIVER_DATA_DIR);
}

}  // namespace driver
