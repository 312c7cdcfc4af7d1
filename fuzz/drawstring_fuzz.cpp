// DrawString on arbitrary command strings, one after another as the banner
// runs them (the pen carries over): drawing stays inside the display memory's
// visible rows, and an ordinary banner string still draws exactly as on a
// fresh screen afterwards, whatever came before it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "affixgame/game.h"
#include "platform/machine.h"
#include "platform/screen4.h"
#include "platform/video.h"
#include "platform/video_memory.h"

namespace {

constexpr int kVideoBytes = vpc::kVideoMemorySize;
constexpr int kHalfVisible = 8000;
constexpr int kOddRowsStart = vpc::kOddRowsOffset;
constexpr int kGapBytes = kOddRowsStart - kHalfVisible;
constexpr uint8_t kGapFill = 0x96;
// Sets its own point and colour, as every banner string does.
constexpr std::string_view kProbe = "bm11,180c1r6c2r0bm11,181c1r2c2r0bm7,199c3r214e1L216h6u13";

uint8_t g_reference[kVideoBytes];

[[noreturn]] void Fail() {
  std::abort();
}

void FillGaps(uint8_t* memory) {
  std::memset(memory + kHalfVisible, kGapFill, kGapBytes);
  std::memset(memory + kOddRowsStart + kHalfVisible, kGapFill, kGapBytes);
}

bool GapsIntact(const uint8_t* memory) {
  static uint8_t fill[kGapBytes];
  if (fill[0] != kGapFill) std::memset(fill, kGapFill, sizeof fill);
  return std::memcmp(memory + kHalfVisible, fill, kGapBytes) == 0 &&
         std::memcmp(memory + kOddRowsStart + kHalfVisible, fill, kGapBytes) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("WORDSKILLS_VIDEO", "headless", 1);
  unsetenv("WORDSKILLS_KEYS");
  vpc::Start(*argc, *argv);
  vpc::screen4::Init();
  affixgame::DrawString(kProbe);
  std::memcpy(g_reference, vpc::VideoMemory(), kVideoBytes);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  uint8_t* memory = vpc::VideoMemory();
  std::memset(memory, 0, kVideoBytes);
  FillGaps(memory);
  affixgame::DrawString(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!GapsIntact(memory)) Fail();

  std::memset(memory, 0, kVideoBytes);
  affixgame::DrawString(kProbe);
  if (std::memcmp(memory, g_reference, kVideoBytes) != 0) Fail();
  return 0;
}
