#include "tests/launcher/launcher_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "launcher/gfx/gfx.h"

namespace launcher_test {

using test_common::ReadWhole;

namespace {

std::string Quote(const std::string& text) {
  std::string quoted(1, '\'');
  for (char c : text) {
    if (c == '\'') {
      quoted.append("'\\''");
    } else {
      quoted.push_back(c);
    }
  }
  quoted.push_back('\'');
  return quoted;
}

}  // namespace

RunResult LauncherFolder::Run(const std::string& keys, const std::vector<std::string>& args) const {
  Write("keys.txt", keys);
  std::string command = "cd " + Quote(path()) +
                        " && WORDSKILLS_VIDEO=headless WORDSKILLS_KEYS=keys.txt"
                        " WORDSKILLS_SHOTS=. WORDSKILLS_SOUND_LOG=sound.log"
                        " WORDSKILLS_PRINTER=printer.bin " +
                        Quote(LAUNCHER_PROGRAM);
  for (const std::string& arg : args) {
    command.push_back(' ');
    command.append(Quote(arg));
  }
  command += " >stdout.txt 2>stderr.txt </dev/null";
  const int raw = std::system(command.c_str());
  RunResult result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = Read("stdout.txt");
  result.err = Read("stderr.txt");
  return result;
}

std::vector<std::uint8_t> ReadVram(const std::string& path) {
  const std::string bytes = ReadWhole(path);
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> UnpackPicture(const std::string& path) {
  const std::string bytes = ReadWhole(path);
  launcher::gfx::InitGraphics();
  std::vector<std::uint8_t> buffer(launcher::gfx::kPictureBufferSize, 0);
  launcher::gfx::UNCOMPRESS(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                            static_cast<int>(bytes.size()), buffer.data());
  buffer.resize(launcher::gfx::kVideoMemorySize);
  return buffer;
}

std::vector<Tone> ReadSoundLog(const std::string& path) {
  std::istringstream in(ReadWhole(path));
  std::vector<Tone> tones;
  Tone tone;
  while (in >> tone.start_ms >> tone.hz >> tone.length_ms) tones.push_back(tone);
  return tones;
}

}  // namespace launcher_test
