/*
 * Maps picture rows to display memory and passes mode, palette and cursor requests on to the
 * platform layer. InitGraphics fills the two row tables, through which ShowPicture and the
 * bounds-checked byte helpers in raster.h find a row, so it has to run before them. CopyToScreen
 * works from ScreenMemory directly and needs no table.
 */
#include "launcher/gfx/screen.h"

#include <cstdlib>
#include <cstring>

#include "launcher/gfx/raster.h"
#include "launcher/gfx/shapes_internal.h"
#include "launcher/gfx/timing.h"
#include "platform/clock.h"
#include "platform/video.h"

namespace launcher::gfx {

uint8_t* ScreenRowTable[kScreenRows];
int PictureRowTable[kScreenRows];

namespace {

constexpr int kBusyStepsPerPass = 50;

// A 32-bit linear congruential generator; its high bits are the result.
uint32_t g_random_state = 0;

}  // namespace

uint8_t* ScreenMemory() {
  return vpc::VideoMemory();
}

void InitGraphics() {
  uint8_t* screen = ScreenMemory();
  for (int r = 0; r < kScreenRows; ++r) {
    PictureRowTable[r] = RowOffset(r);
    ScreenRowTable[r] = screen + RowOffset(r);
  }
  ForgetAllShapes();
}

void SetVideoMode(int mode) {
  vpc::SetVideoMode(mode & 0xFF);
}
void SelectPalette(int palette) {
  vpc::SelectPaletteId(palette & 0xFF);
}
void SetBackground(int colour) {
  vpc::SetBackgroundColour(colour & 0xFF);
}

void SetCursor(int row, int column) {
  int page = vpc::ActivePage();
  vpc::SetCursor(page, row & 0xFF, column & 0xFF);
}

void ShowPicture(const uint8_t* buffer) {
  for (int r = 0; r < kScreenRows; ++r) {
    // Only the 80 visible bytes of a row move, so the gaps in display memory keep their contents.
    std::memcpy(ScreenRowTable[r], buffer + PictureRowTable[r], kBytesPerRow);
  }
}

void CopyToScreen(const uint8_t* buffer) {
  uint8_t* screen = ScreenMemory();
  for (int i = 0; i < kVideoMemorySize; ++i) screen[i] = buffer[i];
}

void BusyDelay(int16_t n) {
  if (n < 0) return;
  // The sum is done in int, so n = 32767 does not overflow; n = 0 still waits 50 steps.
  vpc::DelayMicros(static_cast<uint64_t>(n + 1) * kBusyStepsPerPass * kBusyStep_us);
}

void SeedRandom() {
  SetRandomSeed(static_cast<uint16_t>((vpc::Millis() / 10) & 0xFFFF));
}

void SetRandomSeed(uint16_t seed) {
  g_random_state = seed;
}

int Random() {
  // Unsigned arithmetic wraps modulo 2^32. After seed 0 the state becomes 1013904223, whose bits
  // 16 to 30 give 15470.
  g_random_state = g_random_state * 1664525u + 1013904223u;
  return static_cast<int>((g_random_state >> 16) & 0x7FFF);
}

PictureBuffer AllocPictureBuffer() {
  return static_cast<PictureBuffer>(std::calloc(kPictureBufferSize, 1));
}

void FreePictureBuffer(PictureBuffer buffer) {
  std::free(buffer);
}

}  // namespace launcher::gfx
