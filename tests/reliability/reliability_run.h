// Runs the real programs as the driver does, headless, each in a folder of
// its own, and reads back what they left: for the bad-file and fault tests.
#pragma once

#include <string>
#include <vector>

#include "tests/common/program_run.h"
#include "tests/common/scratch_folder.h"

namespace reliability {

// A scratch folder: `work` is the program's current folder, with links to
// the picture files; the key script goes beside it.
class Folder : public test_common::ScratchFolder {
 public:
  Folder();
  const std::string& work() const { return path(); }
};

struct Options : test_common::RunOptions {
  std::string keys;  // written as keys.txt and named in WORDSKILLS_KEYS
  // End the program once the shot `ready.png` exists (the script says
  // "<shot ready>" where it should happen), `ready_delay_ms` after it.
  bool terminate_when_ready = false;
};

using Result = test_common::RunResult;

// Runs `program` in the folder's work folder with WORDSKILLS_KEYS and a
// printer file of its own.
Result RunProgram(const std::string& program, const Folder& folder, Options options);

// The launcher and the game, as built beside these tests.
std::string Launcher();
std::string AffixGame();

// Lines of `text` that are not empty.
std::vector<std::string> Lines(const std::string& text);

}  // namespace reliability
