// The window's size, place, full-screen and sound state, and whether the
// player used the pointer, kept in the user's state folder for the next
// program.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/layers.h"
#include "platform/host/sdl/private/window.h"
#include "platform/pointer.h"

namespace vpc::sdl {

WindowState g_windowed;

namespace {

constexpr int kMostSide = 16384;  // pixels: no display is larger
constexpr int kMostBytes = 127;   // of a state file (one short line)
bool g_refused = false;           // the state path holds something else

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
  g_refused = false;
  std::string path = StatePath();
  if (path.empty()) return state;
  // Not blocking on a FIFO (nor reading a device) in its place.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return StartSettings(state);
  struct stat info {};
  char text[kMostBytes + 1];
  ssize_t length = -1;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    length = read(fd, text, kMostBytes);
  } else {
    std::fprintf(stderr, "window state %s is not a regular file; not used\n", path.c_str());
    g_refused = true;
  }
  close(fd);
  int x, y, width, height, fullscreen, sound, pointer = 0;
  if (length > 0) {
    text[length] = '\0';
    // A seventh field, 1, says the pointer was used.
    int fields = std::sscanf(text, "%d %d %d %d %d %d %d", &x, &y, &width, &height, &fullscreen,
                             &sound, &pointer);
    if (fields >= 6 && width >= kMinWidth && height >= kMinHeight && width <= kMostSide &&
        height <= kMostSide) {
      state = {x, y, width, height, true, fullscreen == 1, sound != 0, pointer == 1};
    }
  }
  return StartSettings(state);
}

void SaveState() {
  std::string path = StatePath();
  if (path.empty() || !g_window || g_refused || !MakeFolders(path)) return;
  bool fullscreen = IsFullScreen();
  WindowState state = g_windowed;
  if (!fullscreen) KeepWindowedPlace(&state);
  char line[kMostBytes];
  // The pointer's field only once it has been used: a keyboard's state
  // stays as it always was.
  int length = std::snprintf(line, sizeof line, "%d %d %d %d %d %d%s\n", state.x, state.y,
                             state.width, state.height, fullscreen ? 1 : 0,
                             internal::SoundEnabled() ? 1 : 0, PointerInUse() ? " 1" : "");
  // A new file of its own, made afresh (no link or FIFO followed), then put
  // in the old one's place.
  std::string temporary = path + ".XXXXXX";
  int fd = mkstemp(temporary.data());
  if (fd < 0) return;
  bool written = write(fd, line, length) == length;
  if (close(fd) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
  }
}

void FitToDisplay(WindowState* state) {
  SDL_Rect window{state->x, state->y, state->width, state->height};
  int display = std::max(0, SDL_GetRectDisplayIndex(&window));
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
  state->width = std::max(kMinWidth, std::min(state->width, usable.w));
  state->height = std::max(kMinHeight, std::min(state->height, usable.h));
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
