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

// The lines of a program's console copy that report something (everything
// but the prompts the launcher always prints).
std::vector<std::string> Reports(const std::string& out);

// Exchange files the runs start from: an earlier child's out.dat, one with
// Ann Lee and no game chosen, an in.dat of an earlier game.
inline const std::string kOldOutDat = "Old\r\nName\r\n2\r\n";
inline const std::string kAnnLee0 = "Ann\r\nLee\r\n0\r\n";
inline const std::string kOldInDat = " 5 \r\n 9 \r\n";
// Key scripts: the names typed, on to the menu; the game's instructions,
// then Esc at the first page's prompt, so that the game ends at once.
inline constexpr char kOpeningToMenu[] = "Ann<Enter>Lee<Enter>x<Enter>";
inline constexpr char kGameToEnd[] = "y<Esc>";

}  // namespace reliability
