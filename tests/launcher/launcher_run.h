// Runs the launcher program headless in a folder of its own, the way the
// driver and the automation contract do, and reads back what it left.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/video_memory.h"
#include "tests/common/program_run.h"
#include "tests/common/scratch_folder.h"

namespace launcher_test {

// out: the console text, as copied to standard output.
using RunResult = test_common::RunResult;

// A scratch folder holding links to the picture files.
class LauncherFolder : public test_common::ScratchFolder {
 public:
  LauncherFolder() : ScratchFolder("launcher_run_") { LinkPictures(); }

  // Runs the launcher with the key script `keys` and the given arguments;
  // shots go to this folder, the sound log to sound.log, the printer to
  // printer.bin; `env` adds NAME=value settings.
  RunResult Run(const std::string& keys, const std::vector<std::string>& args = {},
                const std::vector<std::string>& env = {}) const;
};

// The 16,384 bytes of a shot's display memory, or of a packed picture file
// unpacked.
std::vector<std::uint8_t> ReadVram(const std::string& path);
std::vector<std::uint8_t> UnpackPicture(const std::string& path);

// One line of the sound log.
struct Tone {
  std::uint32_t start_ms;
  double hz;
  int length_ms;
};
std::vector<Tone> ReadSoundLog(const std::string& path);

// A screen byte (row r, byte column c) in the display memory layout.
inline std::uint8_t ScreenByte(const std::vector<std::uint8_t>& vram, int r, int c) {
  return vram[vpc::RowOffset(r) + c];
}

}  // namespace launcher_test
