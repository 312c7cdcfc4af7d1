/*
 * Starts the launcher program in a scratch folder and turns the files it leaves into values a test
 * can compare. Run writes the key script first and then starts the program; the readers are meant
 * for the files found afterwards.
 */
#include "tests/launcher/launcher_run.h"

#include <sstream>

#include "launcher/gfx/gfx.h"

namespace launcher_test {

using test_common::ReadWhole;

RunResult LauncherFolder::Run(const std::string& keys, const std::vector<std::string>& args,
                              const std::vector<std::string>& env) const {
  Write("keys.txt", keys);
  test_common::RunOptions options;
  options.args = args;
  options.folder = path();
  options.inherit_environment = true;
  // These names are relative, so they depend on the program running in this folder.
  options.env = {"WORDSKILLS_KEYS=keys.txt", "WORDSKILLS_SHOTS=.", "WORDSKILLS_SOUND_LOG=sound.log",
                 "WORDSKILLS_PRINTER=printer.bin"};
  options.env.insert(options.env.end(), env.begin(), env.end());
  return test_common::RunProgram(LAUNCHER_PROGRAM, options);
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
  // Unpacking gets the full picture buffer; the result is then cut to the size of video memory to
  // compare with a shot.
  buffer.resize(launcher::gfx::kVideoMemorySize);
  return buffer;
}

// Reading stops at the first line that does not parse, and an empty log gives no tones.
std::vector<Tone> ReadSoundLog(const std::string& path) {
  std::istringstream in(ReadWhole(path));
  std::vector<Tone> tones;
  Tone tone;
  while (in >> tone.start_ms >> tone.hz >> tone.length_ms) tones.push_back(tone);
  return tones;
}

}  // namespace launcher_test
