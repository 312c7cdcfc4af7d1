// Runs the launcher program headless in a folder of its own, the way the
// driver and the automation contract do, and reads back what it left.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace launcher_test {

struct RunResult {
  int status = -1;
  std::string out;  // the console text, as copied to standard output
  std::string err;
};

class LauncherFolder {
 public:
  // A new temporary folder holding links to the picture files.
  LauncherFolder();
  ~LauncherFolder();
  LauncherFolder(const LauncherFolder&) = delete;
  LauncherFolder& operator=(const LauncherFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;

  // Runs the launcher with the key script `keys` and the given arguments;
  // shots go to this folder, the sound log to sound.log, the printer to
  // printer.bin.
  RunResult Run(const std::string& keys, const std::vector<std::string>& args = {}) const;

 private:
  std::string path_;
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
  return vram[80 * (r / 2) + 8192 * (r % 2) + c];
}

}  // namespace launcher_test
