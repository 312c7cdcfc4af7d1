// Which display the window goes to. SDL tries its real video drivers and
// would then settle for one that shows nothing (offscreen, dummy): the
// program would wait for keys that cannot come. Only the real ones are
// tried, unless SDL_VIDEODRIVER names one.
#include <cstdlib>
#include <string>

#include "platform/host/sdl/private/window.h"

namespace vpc::sdl {

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

}  // namespace

bool InitVideo(std::string* error) {
  bool chosen = Set("SDL_VIDEODRIVER");
  if (!chosen) {
    // Wayland cannot be reached without either (and its library would say
    // so on standard error).
    bool wayland = Set("WAYLAND_DISPLAY") || Set("XDG_RUNTIME_DIR");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland ? "x11,wayland,kmsdrm" : "x11,kmsdrm");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
  if (chosen) {
    *error = SDL_GetError();
  } else if (Set("DISPLAY") || Set("WAYLAND_DISPLAY")) {
    *error = std::string("no display at ") +
             (Set("DISPLAY") ? "DISPLAY=" + std::string(std::getenv("DISPLAY"))
                             : "WAYLAND_DISPLAY=" + std::string(std::getenv("WAYLAND_DISPLAY")));
  } else {
    *error = "no display: DISPLAY is not set";
  }
  return false;
}

}  // namespace vpc::sdl
