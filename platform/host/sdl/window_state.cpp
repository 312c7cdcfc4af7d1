// The window's size, place, full-screen and sound state, kept in the user's
// state folder for the next program.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/layers.h"
#include "platform/host/sdl/private/window.h"

namespace vpc::sdl {

WindowState g_windowed;

namespace {

std::string StatePath() {
  std::string base = UserFolder("XDG_STATE_HOME", ".local/state");
  return base.empty() ? "" : base + "/wordskills/window";
}

// WORDSKILLS_FULLSCREEN and WORDSKILLS_MUTE (yes or no) beat the saved state.
WindowState StartSettings(WindowState state) {
  const char* fullscreen = std::getenv("WORDSKILLS_FULLSCREEN");
  if (fullscreen && *fullscreen) state.fullscreen = std::strcmp(fullscreen, "yes") == 0;
  const char* mute = std::getenv("WORDSKILLS_MUTE");
  if (mute && *mute) state.sound = std::strcmp(mute, "yes") != 0;
  return state;
}

}  // namespace

WindowState LoadState() {
  WindowState state;
  std::string path = StatePath();
  if (path.empty()) return state;
  std::FILE* in = std::fopen(path.c_str(), "r");
  if (!in) return StartSettings(state);
  int x, y, width, height, fullscreen, sound;
  if (std::fscanf(in, "%d %d %d %d %d %d", &x, &y, &width, &height, &fullscreen, &sound) == 6 &&
      width >= kMinWidth && height >= kMinHeight && width <= 16384 && height <= 16384) {
    state = {x, y, width, height, true, fullscreen == 1, sound != 0};
  }
  std::fclose(in);
  return StartSettings(state);
}

void SaveState() {
  std::string path = StatePath();
  if (path.empty() || !g_window || !MakeFolders(path)) return;
  bool fullscreen = IsFullScreen();
  WindowState state = g_windowed;
  if (!fullscreen) KeepWindowedPlace(&state);
  std::string temporary = path + ".new";
  std::FILE* out = std::fopen(temporary.c_str(), "w");
  if (!out) return;
  std::fprintf(out, "%d %d %d %d %d %d\n", state.x, state.y, state.width, state.height,
               fullscreen ? 1 : 0, internal::SoundEnabled() ? 1 : 0);
  if (std::fclose(out) == 0) std::rename(temporary.c_str(), path.c_str());
}

void KeepWindowedPlace(WindowState* state) {
  // SDL gives the place of the window's inside; a new window is placed by
  // its frame (the title bar and borders of a window manager).
  int top = 0, left = 0;
  SDL_GetWindowPosition(g_window, &state->x, &state->y);
  if (SDL_GetWindowBordersSize(g_window, &top, &left, nullptr, nullptr) == 0) {
    state->x -= left;
    state->y -= top;
  }
  SDL_GetWindowSize(g_window, &state->width, &state->height);
}

bool OnSomeDisplay(int x, int y, int width, int height) {
  SDL_Rect window{x, y, width, height};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds;
    SDL_Rect overlap;
    if (SDL_GetDisplayUsableBounds(i, &bounds) == 0 &&
        SDL_IntersectRect(&window, &bounds, &overlap) && overlap.w >= 100 && overlap.h >= 50) {
      return true;
    }
  }
  return false;
}

}  // namespace vpc::sdl
