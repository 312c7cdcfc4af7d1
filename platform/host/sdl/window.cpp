// The SDL window: opens it where and as the last program left it, turns its
// events into keys and redraws, and sleeps until a frame, an event or a
// deadline is due. Its parts: window_state.cpp, picture.cpp, keys_sdl.cpp.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/clock.h"
#include "platform/core/core.h"
#include "platform/core/layers.h"
#include "platform/host/host.h"
#include "platform/host/sdl/private/window.h"
#include "platform/machine.h"

namespace vpc::sdl {

SDL_Window* g_window = nullptr;

namespace {

constexpr char kTitle[] = "Word Skills";
constexpr char kWindowClass[] = "wordskills";
constexpr char kTitleSoundOff[] = "Word Skills (sound off)";
constexpr int kStartWidth = 960;
constexpr int kStartHeight = 720;

std::string g_note;  // shown in the title until g_note_until_us
uint64_t g_note_until_us = 0;

}  // namespace

void UpdateTitle() {
  if (!g_window) return;
  std::string title = internal::SoundEnabled() ? kTitle : kTitleSoundOff;
  if (!g_note.empty()) title += ": " + g_note;
  SDL_SetWindowTitle(g_window, title.c_str());
}

}  // namespace vpc::sdl

namespace vpc::core {

namespace {

using namespace vpc::sdl;

constexpr uint64_t kFrame_us = 16667;     // 60 Hz
constexpr uint64_t kEventPoll_us = 1000;  // between looks for input inside busy code
constexpr int kStatusClosed = 130;

uint64_t g_last_poll_us = 0;
bool g_poll_now = true;

void PollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        Exit(kStatusClosed);
      case SDL_KEYDOWN:
        OnKeyForPointer();
        OnKeyDown(event.key);
        break;
      case SDL_MOUSEMOTION:
        OnMouseMoved();
        break;
      case SDL_MOUSEBUTTONDOWN:
        OnMouseButton(event.button);
        break;
      case SDL_FINGERDOWN:
        OnFingerDown(event.tfinger);
        break;
      case SDL_TEXTINPUT:
        OnTextInput(event.text.text);
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) Exit(kStatusClosed);
        PictureRedrawAll();
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        PictureRedrawAll();
        break;
      default:
        break;
    }
  }
}

// Every program's window is of one class, the menu entry's (StartupWMClass),
// so that a taskbar shows them as the one application. SDL takes the class
// from the environment while it starts and makes the window; commands the program
// starts later (a printer's) do not inherit it.
const char* const kClassSettings[] = {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"};
bool g_class_set[2] = {};

void SetWindowClass() {
  for (int i = 0; i < 2; ++i) {
    g_class_set[i] =
        !std::getenv(kClassSettings[i]) && setenv(kClassSettings[i], kWindowClass, 1) == 0;
  }
}

void UnsetWindowClass() {
  for (int i = 0; i < 2; ++i) {
    if (g_class_set[i]) unsetenv(kClassSettings[i]);
    g_class_set[i] = false;
  }
}

}  // namespace

bool WindowOpen(std::string* error) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A 320 x 200 picture needs no GPU: drawn straight into the window's
  // surface it costs a few percent of a core; SDL would otherwise put that
  // surface through GL (llvmpipe without a GPU: 45% of a core and 100 MB).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  UseComposeCache();
  SetWindowClass();
  if (!InitVideo(error)) return false;
  WindowState state = LoadState();
  internal::SetSoundEnabled(state.sound);
  if (state.pointer) SetPointerInUse();
  SDL_Rect usable{0, 0, kStartWidth, kStartHeight};
  SDL_GetDisplayUsableBounds(0, &usable);
  int width = kStartWidth, height = kStartHeight;
  if (width > usable.w || height > usable.h) {
    width = std::max(kMinWidth, std::min(usable.w, usable.h * 4 / 3));
    height = width * 3 / 4;
  }
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (state.placed) {
    FitToDisplay(&state);
    width = state.width;
    height = state.height;
    if (OnSomeDisplay(state.x, state.y, width, height)) {
      x = state.x;
      y = state.y;
    }
  }
  uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (state.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  g_window = SDL_CreateWindow(kTitle, x, y, width, height, flags);
  if (!g_window) {
    *error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  g_windowed = {x, y, width, height, true, false, true};
  SDL_SetWindowMinimumSize(g_window, kMinWidth, kMinHeight);
  FullScreenOpened(state.fullscreen);
  if (!SDL_GetWindowSurface(g_window)) {
    *error = SDL_GetError();
    WindowClose();
    return false;
  }
  UpdateTitle();
  SetWindowIcon();
  SDL_StartTextInput();
  PictureReset();
  EventWaitReset();
  g_poll_now = true;
  KeysReset();
  PointerReset();
  Present();
  UnsetWindowClass();
  return true;
}

void WindowClose() {
  if (!g_window) return;
  SaveState();
  SDL_DestroyWindow(g_window);
  g_window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool WindowIsOpen() {
  return g_window != nullptr;
}

void WindowShowNote(const std::string& note, uint64_t for_us) {
  g_note = note;
  g_note_until_us = Micros() + for_us;
  UpdateTitle();
}

void WindowPump() {
  if (!g_window) return;
  uint64_t now = Micros();
  if (!g_note.empty() && now >= g_note_until_us) {
    g_note.clear();
    UpdateTitle();
  }
  if (g_poll_now || now >= g_last_poll_us + kEventPoll_us) {
    g_last_poll_us = now;
    if (g_poll_now || InputWaiting()) PollEvents();
    g_poll_now = false;
  }
  if (now >= FrameStartMicros() + kFrame_us && PictureChanged()) Present();
}

uint64_t WindowNextFrameMicros() {
  uint64_t now = Micros();
  uint64_t next = FrameStartMicros() + kFrame_us;
  // A change made from now on shows at the next frame: at most one from now.
  return next > now ? next : now + kFrame_us;
}

void WindowWaitUntil(uint64_t deadline_us) {
  if (!g_window) return;
  uint64_t now = Micros();
  if (PictureChanged()) deadline_us = std::min(deadline_us, FrameStartMicros() + kFrame_us);
  if (!g_note.empty()) deadline_us = std::min(deadline_us, g_note_until_us);
  if (deadline_us <= now) return;
  if (WaitForInput(deadline_us - now)) g_poll_now = true;
}

uint64_t WindowPresentCount() {
  return PresentCount();
}
uint64_t WindowLastPresentMicros() {
  return LastPresentMicros();
}

}  // namespace vpc::core
