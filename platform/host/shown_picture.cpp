// The picture a host last showed (shown_picture.h).
#include "platform/host/shown_picture.h"

#include <cstring>

#include "platform/core/core.h"
#include "platform/stats/stats.h"
#include "platform/video.h"

namespace vpc::host {

namespace {

constexpr uint32_t kCursorColour = 0xAAAAAA;

// Video memory as it stood when RenderFrame last ran, kept so that direct writes can be noticed
// later.
uint8_t g_shown_memory[kVideoMemorySize];
uint64_t g_shown_generation = 0;
bool g_must_redraw = true;

}  // namespace

void ForgetShownPicture() {
  // RenderFrame leaves this flag set, so a forgotten picture counts as stale until FrameShown
  // clears it.
  g_must_redraw = true;
  g_shown_generation = 0;
}

bool ShownPictureForgotten() {
  return g_must_redraw;
}

bool ShownPictureStale() {
  if (g_must_redraw || g_shown_generation != core::VideoGeneration()) return true;
  // Graphics memory can be written directly through VideoMemory(), so its bytes are compared even
  // when the generation matches. In text mode the generation alone decides.
  return VideoMode() == kModeGraphics &&
         std::memcmp(g_shown_memory, VideoMemory(), kVideoMemorySize) != 0;
}

int RenderFrame(uint32_t* rgb) {
  int width = core::RenderPicture(rgb);
  if (VideoMode() == kModeText) {
    // The text mode's cursor: an underline in the last two rows of its cell.
    for (int dy = 6; dy < 8; ++dy) {
      // With the cursor at row 12, column 33, this fills rows 102 and 103 from x 264 to 271.
      uint32_t* row = rgb + (CursorRow() * 8 + dy) * width + CursorColumn() * 8;
      for (int dx = 0; dx < 8; ++dx) row[dx] = kCursorColour;
    }
  }
  std::memcpy(g_shown_memory, VideoMemory(), kVideoMemorySize);
  g_shown_generation = core::VideoGeneration();
  return width;
}

void FrameShown() {
  g_must_redraw = false;
  stats::OnFramePresented(g_shown_memory, g_shown_generation);
}

}  // namespace vpc::host
