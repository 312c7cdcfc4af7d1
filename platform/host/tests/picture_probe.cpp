// A program on the virtual PC that shows, in a window, the screens whose
// picture the window test compares with the headless shot: a whole
// four-colour picture, a few rows of it changed (the changed-row redraw),
// and the text mode with its cursor. At each it writes the shot, prints
// "step N" and waits for the file goN before it goes on.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/console.h"
#include "platform/core/core.h"
#include "platform/machine.h"
#include "platform/testing.h"
#include "platform/video.h"

namespace {

// Once the window shows what was drawn (the next frame shows all of it),
// the shot of the same screen; then waits for the test's go.
void Step(int n) {
  const uint64_t drawn = vpc::internal::WindowPresents();
  while (vpc::internal::WindowPresents() < drawn + 1) vpc::Halt();
  std::string error;
  if (!vpc::core::WriteShot("step" + std::to_string(n), &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    vpc::Exit(1);
  }
  std::printf("step %d\n", n);
  std::fflush(stdout);
  const std::string go = "go" + std::to_string(n);
  while (access(go.c_str(), F_OK) != 0) vpc::Halt();
}

}  // namespace

int main(int argc, char** argv) {
  vpc::Start(argc, argv);
  vpc::SetVideoMode(vpc::kModeGraphics);
  vpc::SelectPaletteId(1);
  vpc::SetBackgroundColour(1);
  uint8_t* memory = vpc::VideoMemory();
  for (int y = 0; y < vpc::kScreenHeight; ++y) {
    for (int x = 0; x < vpc::kScreenWidth; ++x) {
      vpc::SetPixelValue(memory, x, y, (x / 3 + y / 2 + x * y / 64) % 4);
    }
  }
  Step(1);
  // A band across the middle, one odd row, and the last byte of the screen.
  for (int y = 90; y < 96; ++y) {
    for (int x = 40; x < 280; ++x) vpc::SetPixelValue(memory, x, y, 3 - (x + y) % 4);
  }
  for (int x = 0; x < vpc::kScreenWidth; x += 7) vpc::SetPixelValue(memory, x, 151, 0);
  memory[vpc::PixelOffset(319, 199)] = 0x1B;
  Step(2);
  vpc::SetVideoMode(vpc::kModeText);
  vpc::ConsoleWrite("The text mode, and its cursor after this:");
  vpc::SetCursor(0, 12, 33);
  Step(3);
  return 0;
}
