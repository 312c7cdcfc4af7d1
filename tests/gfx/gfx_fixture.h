// A cleared screen and an empty shape table for each toolkit test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "launcher/gfx/gfx.h"
#include "platform/machine.h"
#include "tests/common/scratch_folder.h"

namespace gfx_test {

using namespace launcher::gfx;

class GfxTest : public testing::Test {
 protected:
  void SetUp() override {
    InitGraphics();
    std::memset(ScreenMemory(), 0, kVideoMemorySize);
  }
  void TearDown() override { FreeAllShapes(); }

  static uint8_t& Screen(int row, int column) { return ScreenMemory()[RowOffset(row) + column]; }
  static std::vector<uint8_t> ScreenCopy() {
    return std::vector<uint8_t>(ScreenMemory(), ScreenMemory() + kVideoMemorySize);
  }
  // A shape of the given bytes, grabbed from the top left of a buffer.
  static ShapeHandle MakeShape(int width, int height, const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> buffer(kPictureBufferSize, 0);
    for (int i = 0; i < height; ++i) {
      for (int j = 0; j < width; ++j) buffer[RowOffset(i) + j] = bytes[i * width + j];
    }
    return INIT_SHAPE(buffer.data(), 0, 0, width, height);
  }
};

// A picture buffer of exactly kPictureBufferSize bytes on the heap, so that
// the sanitizer catches any byte written past it.
struct HeapPicture {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(kPictureBufferSize, 0);
  uint8_t* data() { return bytes.data(); }
  uint8_t& At(int row, int column) { return bytes[RowOffset(row) + column]; }
};

// Runs the test body in a fresh scratch folder as the current folder.
class TempFolder : public test_common::ScratchFolder {
 public:
  TempFolder() : ScratchFolder("gfx_test_") {
    char* old = getcwd(nullptr, 0);
    old_ = old;
    free(old);
    if (chdir(path().c_str()) != 0) ADD_FAILURE() << "cannot enter " << path();
  }
  ~TempFolder() {
    if (chdir(old_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << old_;
  }

 private:
  std::string old_;
};

// Standard output into the death test's standard error, where EXPECT_EXIT
// looks for the message.
inline void StdoutToStderr() {
  std::fflush(stdout);
  dup2(2, 1);
  std::setvbuf(stdout, nullptr, _IONBF, 0);
}

inline void SayTheHookRan() {
  std::fputs("exit hook ran\n", stderr);
}

// A started headless machine whose exit hook says it ran (the launcher
// restores its tick handler there).
inline void StartWithExitHook() {
  StdoutToStderr();
  setenv("WORDSKILLS_VIDEO", "headless", 1);
  char name[] = "gfx_test";
  char* argv[] = {name, nullptr};
  vpc::Start(1, argv);
  vpc::SetExitHook(SayTheHookRan);
}

}  // namespace gfx_test
