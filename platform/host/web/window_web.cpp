// The browser page as the PC's screen and keyboard: the picture goes to a
// 320 x 200 (or 640 x 200) canvas that the page scales to 4:3, keys come
// from the page's key events, and every wait gives the browser its turn
// (Asyncify), so a program waiting at a prompt costs next to nothing.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/core/layers.h"
#include "platform/host/audio.h"
#include "platform/host/host.h"
#include "platform/host/shown_picture.h"
#include "platform/host/web/private/page.h"
#include "platform/video.h"

namespace vpc::core {

namespace {

constexpr uint64_t kFrameMicros = 16667;  // 60 Hz
// Busy code that pumps without waiting still lets the page run this often.
constexpr uint64_t kYieldMicros = 50000;
// A page that has shown nothing new and sounded nothing for this long is at
// a prompt: it wakes for every second tick only (both are delivered, the
// first a tick late). A browser's timer wake costs about as much as the
// program's whole work at a tick.
constexpr uint64_t kIdleAfterMicros = 1000000;
constexpr uint64_t kTickMicros = 54926;  // 65536 / 1.19318 MHz, rounded up

bool g_open = false;
std::vector<uint32_t> g_pixels;
uint64_t g_frame_start_us = 0;
uint64_t g_last_present_us = 0;
uint64_t g_last_yield_us = 0;
uint64_t g_presents = 0;
uint64_t g_last_change_us = 0;  // the last frame that showed something new

void Present() {
  g_frame_start_us = Micros();
  int width = host::RenderFrame(g_pixels.data());
  web::ShowPicture(g_pixels.data(), width, kScreenHeight);
  g_last_change_us = g_frame_start_us;
  g_last_present_us = Micros();
  ++g_presents;
  host::FrameShown();
}

void TakeEvents() {
  web::PageEvent event;
  while (web::NextEvent(&event)) {
    switch (event.kind) {
      case web::kEventKey:
        web::PushPageKey(event);
        break;
      case web::kEventMute:
        internal::SetSoundEnabled(event.value == 0);
        break;
      case web::kEventRedraw:
        host::ForgetShownPicture();
        break;
      case web::kEventClick:
        PushClick(event.x, event.y);
        break;
      default:
        break;
    }
  }
}

}  // namespace

bool WindowOpen(std::string* /*error*/) {
  g_pixels.assign(static_cast<size_t>(kTextColumns) * 8 * kScreenHeight, 0);
  g_open = true;
  host::ForgetShownPicture();
  g_presents = 0;
  g_frame_start_us = 0;
  g_last_present_us = 0;
  g_last_yield_us = 0;
  g_last_change_us = 0;
  internal::SetSoundEnabled(!web::PageMuted());
  if (web::PagePointerInUse()) SetPointerInUse();
  Present();
  return true;
}

void WindowClose() {
  g_open = false;
}

bool WindowIsOpen() {
  return g_open;
}

void WindowPump() {
  if (!g_open) return;
  uint64_t now = Micros();
  if (now >= g_last_yield_us + kYieldMicros) {
    // Code that keeps busy without waiting would freeze the page.
    web::Yield();
    g_last_yield_us = Micros();
  }
  TakeEvents();
  if (now >= g_frame_start_us + kFrameMicros && host::ShownPictureStale()) Present();
}

void WindowShowNote(const std::string& note, uint64_t for_us) {
  if (g_open) web::ShowNote(note, for_us);
}

uint64_t WindowNextFrameMicros() {
  uint64_t now = Micros();
  uint64_t next = g_frame_start_us + kFrameMicros;
  // A change made from now on shows at the next frame: at most one from now.
  return next > now ? next : now + kFrameMicros;
}

void WindowWaitUntil(uint64_t deadline_us) {
  if (!g_open) return;
  uint64_t now = Micros();
  if (host::ShownPictureStale()) {
    deadline_us = std::min(deadline_us, g_frame_start_us + kFrameMicros);
  } else if (deadline_us == NextTickMicros() && DelayDeadlineMicros() <= now &&
             now >= g_last_change_us + kIdleAfterMicros && audio::AudioAsleep()) {
    deadline_us += kTickMicros;  // a halt at a prompt, not a delay
  }
  if (deadline_us <= now) return;
  // The page wakes the program early for a key.
  web::Sleep(deadline_us - now);
  g_last_yield_us = Micros();
}

uint64_t WindowPresentCount() {
  return g_presents;
}
uint64_t WindowLastPresentMicros() {
  return g_last_present_us;
}

}  // namespace vpc::core
