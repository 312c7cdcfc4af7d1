// Runs the real programs as the driver does, headless, each in a folder of
// its own, and reads back what they left: for the bad-file and fault tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/common/scratch_folder.h"

namespace reliability {

// A scratch folder: `work` is the program's current folder, with links to
// the picture files; the program's standard output and error go beside it.
class Folder : public test_common::ScratchFolder {
 public:
  Folder();
  const std::string& work() const { return path(); }
};

struct Options {
  std::vector<std::string> args;
  std::string keys;              // written as keys.txt and named in WORDSKILLS_KEYS
  std::vector<std::string> env;  // NAME=value, added to the headless set
  // Send SIGTERM once the shot `ready.png` exists (the script says
  // "<shot ready>" where it should happen).
  bool terminate_when_ready = false;
  int ready_delay_ms = 0;       // and only this long after the shot
  int terminate_after_ms = -1;  // or send it this long after the start
  // What "send" means; SIGTERM when empty (the window tests close it).
  std::function<void(int pid)> end_it;
  bool as_nobody = false;  // drop root first (a root process may write anywhere)
  int timeout_ms = 30000;
};

struct Result {
  int status = -1;  // exit status; -1 when it did not exit by itself
  int signal = 0;   // the signal that ended it, if one did
  std::string out;
  std::string err;
  bool reached_ready = false;
  double ms_after_signal = -1;  // from SIGTERM to the end
};

Result RunProgram(const std::string& program, const Folder& folder, const Options& options);

// The launcher and the game, as built beside these tests.
std::string Launcher();
std::string AffixGame();

// Lines of `text` that are not empty.
std::vector<std::string> Lines(const std::string& text);

}  // namespace reliability
