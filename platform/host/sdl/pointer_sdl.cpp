// The window's pointer: a press of the mouse's left button or a finger on
// the picture becomes a click at the picture's pixel (the black borders
// around the 4:3 picture take none); the system's pointer shows over the
// window while the mouse is used and hides after two seconds of keys only.
#include <algorithm>

#include "platform/clock.h"
#include "platform/core/core.h"
#include "platform/host/sdl/private/window.h"
#include "platform/pointer.h"

namespace vpc::sdl {

namespace {

constexpr uint64_t kHideAfterKeys_us = 2000000;

uint64_t g_last_moved_us = 0;
bool g_cursor_shown = true;

void ShowCursor(bool on) {
  if (on == g_cursor_shown) return;
  SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE);
  g_cursor_shown = on;
}

// A place in the window's drawing surface (pixels, not points) to the
// picture's pixel; false on the borders.
bool PictureAt(double surface_x, double surface_y, int* x, int* y) {
  SDL_Surface* surface = SDL_GetWindowSurface(g_window);
  if (!surface) return false;
  SDL_Rect picture = PictureRect(surface->w, surface->h);
  if (picture.w <= 0 || picture.h <= 0) return false;
  double across = (surface_x - picture.x) * kPointerWidth / picture.w;
  double down = (surface_y - picture.y) * kPointerHeight / picture.h;
  if (across < 0 || down < 0 || across >= kPointerWidth || down >= kPointerHeight) return false;
  *x = static_cast<int>(across);
  *y = static_cast<int>(down);
  return true;
}

// Mouse events are in the window's points; on a high-density display its
// surface has more pixels than points.
void ClickAtPoint(int point_x, int point_y) {
  int points_w = 0, points_h = 0;
  SDL_GetWindowSize(g_window, &points_w, &points_h);
  SDL_Surface* surface = SDL_GetWindowSurface(g_window);
  if (!surface || points_w <= 0 || points_h <= 0) return;
  double scale_x = static_cast<double>(surface->w) / points_w;
  double scale_y = static_cast<double>(surface->h) / points_h;
  int x = 0, y = 0;
  if (PictureAt((point_x + 0.5) * scale_x, (point_y + 0.5) * scale_y, &x, &y)) {
    core::PushClick(x, y);
  }
}

}  // namespace

void PointerReset() {
  g_last_moved_us = Micros();
  g_cursor_shown = true;
  SDL_ShowCursor(SDL_ENABLE);
}

void OnMouseMoved() {
  g_last_moved_us = Micros();
  ShowCursor(true);
}

void OnMouseButton(const SDL_MouseButtonEvent& event) {
  OnMouseMoved();
  // A finger's press comes as a finger event too: SDL's copy of it as a
  // mouse press would make a second click.
  if (event.which == SDL_TOUCH_MOUSEID || event.button != SDL_BUTTON_LEFT) return;
  ClickAtPoint(event.x, event.y);
}

void OnFingerDown(const SDL_TouchFingerEvent& event) {
  // A finger's place is a fraction of the window.
  SDL_Surface* surface = SDL_GetWindowSurface(g_window);
  if (!surface) return;
  int x = 0, y = 0;
  if (PictureAt(event.x * surface->w, event.y * surface->h, &x, &y)) core::PushClick(x, y);
}

void OnKeyForPointer() {
  if (g_cursor_shown && Micros() >= g_last_moved_us + kHideAfterKeys_us) ShowCursor(false);
}

}  // namespace vpc::sdl
