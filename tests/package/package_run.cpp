/*
 * Starts the package's programs through the common runner and builds the screens and printer bytes
 * their output is compared with. The expected images come from the launcher's own drawing
 * routines, run in this process: enter the picture folder, load the font and picture, set the
 * names, draw the texts, copy the result. These steps share the current folder, the player name
 * and the display memory, so two images cannot be built at the same time.
 */
#include "tests/package/package_run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "launcher/certificate.h"
#include "launcher/exchange_files.h"
#include "launcher/gfx/gfx.h"
#include "launcher/printout.h"

namespace package_test {

namespace gfx = launcher::gfx;

std::vector<std::string> Folder::ExchangeFiles() const {
  std::vector<std::string> names = Entries();
  std::erase_if(names, [](const std::string& name) { return name.ends_with(".cpr"); });
  return names;
}

RunResult RunCommand(const std::string& folder, const std::vector<std::string>& command,
                     const std::vector<std::string>& settings) {
  test_common::RunOptions options;
  // The first word is the program itself, so the command must not be empty.
  options.args.assign(command.begin() + 1, command.end());
  options.folder = folder;
  options.inherit_environment = true;
  options.env = settings;
  return test_common::RunProgram(command[0], options);
}

bool ParseScoreFile(const std::string& bytes, int* score, int* possible) {
  std::istringstream in(bytes);
  // Reading skips spaces and line ends, so " 9 \r\n 9 \r\n" gives 9 and 9. Anything after the
  // second number is ignored.
  return static_cast<bool>(in >> *score >> *possible);
}

namespace {

// The drawing routines work on the toolkit's display memory and read the
// picture files from the current folder.
class DrawingIn {
 public:
  explicit DrawingIn(const std::string& data) {
    char* old = getcwd(nullptr, 0);
    // Falls back to the root folder if the current one cannot be found, so the destructor still
    // has somewhere to go.
    old_ = old == nullptr ? "/" : old;
    std::free(old);
    if (chdir(data.c_str()) != 0) ADD_FAILURE() << "cannot enter " << data;
    gfx::InitGraphics();
  }
  ~DrawingIn() {
    gfx::FreeAllShapes();
    if (chdir(old_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << old_;
  }

 private:
  std::string old_;
};

void ShowPictureFile(const std::string& data, const char* name) {
  // The current folder is already the data folder here, so the path must be absolute: a relative
  // "pics" would be looked up inside itself.
  const std::string bytes = ReadWhole(data + "/" + name);
  std::vector<uint8_t> buffer(gfx::kPictureBufferSize, 0);
  gfx::UNCOMPRESS(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()),
                  buffer.data());
  std::memcpy(gfx::ScreenMemory(), buffer.data(), gfx::kVideoMemorySize);
}

void SetNames(const char* first, const char* last) {
  // A name too long for its field is cut to fit, with its ending zero kept.
  std::snprintf(launcher::PlayerName.first, sizeof launcher::PlayerName.first, "%s", first);
  std::snprintf(launcher::PlayerName.last, sizeof launcher::PlayerName.last, "%s", last);
}

std::vector<uint8_t> Screen() {
  return std::vector<uint8_t>(gfx::ScreenMemory(), gfx::ScreenMemory() + gfx::kVideoMemorySize);
}

}  // namespace

// The returned copy is made before the drawing object's destructor frees the shapes and goes back
// to the old folder.
std::vector<uint8_t> ExpectedCertificate(const std::string& data, const char* first,
                                         const char* last, int game_index, int score,
                                         int possible) {
  DrawingIn drawing(data);
  gfx::LoadFont();
  ShowPictureFile(data, "zov_cert.cpr");
  SetNames(first, last);
  launcher::DrawNameAndTitle(launcher::TextDraw::kXor, game_index);
  launcher::DrawScores(launcher::TextDraw::kXor, score, possible);
  return Screen();
}

std::vector<uint8_t> ExpectedPrintout(const std::string& data, const char* first, const char* last,
                                      int game_index, int score, int possible) {
  DrawingIn drawing(data);
  gfx::LoadFont();
  ShowPictureFile(data, "zov_cpt.cpr");
  SetNames(first, last);
  launcher::DrawNameAndTitle(launcher::TextDraw::kOpaque, game_index);
  launcher::DrawScores(launcher::TextDraw::kOpaque, score, possible);
  return launcher::ScreenDumpStream(gfx::ScreenMemory());
}

bool PngSize(const std::string& path, int* width, int* height) {
  const std::string bytes = ReadWhole(path);
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  // Width and height end at byte 24: 8 of signature, 4 of chunk length, 4 of chunk type and 4 for
  // each number. On failure the outputs stay untouched.
  if (bytes.size() < 24 || bytes.compare(0, 8, kSignature, 8) != 0) return false;
  if (bytes.compare(12, 4, "IHDR") != 0) return false;
  auto word = [&](int at) {
    uint32_t value = 0;
    // The highest byte comes first: 0, 0, 7, 128 gives 7 * 256 + 128 = 1920. Without the cast, a
    // signed char would turn 128 into -128 and spoil the upper bits.
    for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return static_cast<int>(value);
  };
  *width = word(16);
  *height = word(20);
  return true;
}

}  // namespace package_test
