// ALSA's library writes each step of a failed device lookup to standard
// error (eight lines where there is no sound card); the program says in one
// line of its own that it runs without sound. The library is the one SDL
// uses, looked up at run time: a system without it has nothing to quiet.
#include <dlfcn.h>

#include "platform/host/sdl/private/audio_sdl.h"

namespace vpc::sdl {

namespace {

using ErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                              const char* format, ...);

void Ignore(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietAlsa() {
  static void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!library) return;
  auto set_handler =
      reinterpret_cast<int (*)(ErrorHandler)>(dlsym(library, "snd_lib_error_set_handler"));
  if (set_handler) set_handler(Ignore);
}

}  // namespace vpc::sdl
