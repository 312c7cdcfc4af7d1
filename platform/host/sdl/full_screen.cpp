// Full screen (F11, Alt+Enter), asked of the window manager; with none to
// ask, the window itself covers its display and comes back as it was.
#include "platform/host/sdl/private/window.h"

namespace vpc::sdl {

namespace {

bool g_covering = false;  // full screen without a window manager

bool CoverDisplay() {
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(g_window), &bounds) != 0) return false;
  SDL_SetWindowPosition(g_window, bounds.x, bounds.y);
  SDL_SetWindowSize(g_window, bounds.w, bounds.h);
  g_covering = true;
  return true;
}

}  // namespace

void FullScreenOpened(bool full_screen) {
  g_covering = false;
  if (!full_screen || WindowManagerRunning()) return;
  // Nothing made the new window full screen.
  SDL_SetWindowFullscreen(g_window, 0);
  CoverDisplay();
}

bool IsFullScreen() {
  return g_covering || (SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SetFullScreen(bool on) {
  if (on == IsFullScreen()) return;
  if (on) {
    KeepWindowedPlace(&g_windowed);
    if (WindowManagerRunning() || !CoverDisplay()) {
      SDL_SetWindowFullscreen(g_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
  } else if (g_covering) {
    SDL_SetWindowSize(g_window, g_windowed.width, g_windowed.height);
    SDL_SetWindowPosition(g_window, g_windowed.x, g_windowed.y);
    g_covering = false;
  } else {
    SDL_SetWindowFullscreen(g_window, 0);
  }
  PictureRedrawAll();
}

void ToggleFullScreen() {
  SetFullScreen(!IsFullScreen());
}

}  // namespace vpc::sdl
