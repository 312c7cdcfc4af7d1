/*
 * Gets a game's words through the reader the game passes in. The named list is tried first; if it
 * fails, the fault is shown and the same reader is given the "package-" copy. When neither can be
 * played the program stops with a report, so a normal return means that a list was loaded. In
 * checking mode the program ends after the first read, without the fallback.
 */
#include "gamekit/word_list.h"

#include <cstdio>
#include <cstring>

#include "gamekit/pauses.h"
#include "gamekit/session.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/machine.h"

namespace gamekit {

namespace {

constexpr char kPackagePrefix[] = "package-";
constexpr double kNotice_s = 3.0;  // long enough to read the notice in a window

bool Checking() {
  const char* check = vpc::Environment("WORDSKILLS_CHECK_WORDS");
  return check != nullptr && std::strcmp(check, "yes") == 0;
}

}  // namespace

void LoadWordList(std::string_view name, ReadList read, void (*warnings)()) {
  std::string fault;
  const bool played = read(name, &fault);
  if (Checking()) {
    if (!played) std::fprintf(stderr, "%s\n", fault.c_str());
    if (played && warnings != nullptr) warnings();
    vpc::Exit(played ? 0 : 1);
  }
  if (played) {
    if (warnings != nullptr) warnings();
    return;
  }
  const std::string package = kPackagePrefix + std::string(name);
  std::string package_fault;
  // Opened only to learn whether the copy exists; without one, the report names the fault of the
  // list itself. StopWithReport does not return, so fclose gets an open file.
  std::FILE* file = vpc::OpenDataFile(package, "rb");
  if (file == nullptr) StopWithReport(("Error: " + fault + "\n").c_str());
  std::fclose(file);
  // A teacher's list that cannot be played: the child plays the package's.
  const std::string notice = "Error: " + fault + "\nThe game's own words are played instead.\n";
  std::fprintf(stderr, "%s", notice.c_str());
  vpc::ConsoleWrite(notice.c_str());
  WaitSeconds(kNotice_s);
  if (!read(package, &package_fault)) StopWithReport(("Error: " + package_fault + "\n").c_str());
}

}  // namespace gamekit
