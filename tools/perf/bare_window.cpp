// The yardstick for measure.sh: the least an SDL2 program can do to show a
// 960 x 720 window with a 320 x 200 picture in it and wait for keys. It
// opens the window as the virtual PC does (same hints, same Compose cache,
// no renderer: the window's surface), presents one frame, writes the time
// of that frame (Unix nanoseconds) to the file named by its argument, then
// sleeps in SDL_WaitEvent until the window is closed or SIGTERM comes. With
// a second argument "redraw" it repaints its whole window 60 times a second
// instead (the cost of an animation that shows every frame).
//
// Built by measure.sh with the system's compiler; not part of the package.
#include <SDL.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) {
  g_stop = 1;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

void UseComposeCache() {
  if (std::getenv("XCOMPOSECACHE")) return;
  const char* home = std::getenv("HOME");
  if (!home || !*home) return;
  std::string folder = std::string(home) + "/.cache";
  mkdir(folder.c_str(), 0700);
  folder += "/wordskills";
  mkdir(folder.c_str(), 0700);
  folder += "/compose/";
  mkdir(folder.c_str(), 0700);
  setenv("XCOMPOSECACHE", folder.c_str(), 0);
}

long long UnixNanos() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void Paint(SDL_Window* window, int frame) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return;
  // A 320 x 200 picture of four colours, scaled up the way a host would.
  static const Uint32 kColours[4] = {0x000000, 0x55FF55, 0xFF5555, 0xFFFF55};
  SDL_Rect cell{0, 0, surface->w / 320 + 1, surface->h / 200 + 1};
  SDL_FillRect(surface, nullptr, 0);
  for (int y = 0; y < 200; y += 8) {
    for (int x = 0; x < 320; x += 8) {
      cell.x = x * surface->w / 320;
      cell.y = y * surface->h / 200;
      cell.w = 8 * surface->w / 320;
      cell.h = 8 * surface->h / 200;
      SDL_FillRect(surface, &cell, kColours[(x / 8 + y / 8 + frame) & 3]);
    }
  }
  SDL_UpdateWindowSurface(window);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bare_window FIRST_FRAME_FILE [redraw]\n");
    return 2;
  }
  bool redraw = argc > 2 && std::strcmp(argv[2], "redraw") == 0;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  UseComposeCache();
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGINT, OnSignal);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Word Skills", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, 960, 720, SDL_WINDOW_RESIZABLE);
  if (!window) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_StartTextInput();
  Paint(window, 0);
  long long first_frame_ns = UnixNanos();
  if (std::FILE* out = std::fopen(argv[1], "w")) {
    std::fprintf(out, "first_frame_unix_ns %lld\n", first_frame_ns);
    std::fclose(out);
  }
  int frame = 0;
  while (!g_stop) {
    SDL_Event event;
    if (redraw) {
      Uint32 next = SDL_GetTicks() + 16;
      while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) g_stop = 1;
      }
      Paint(window, ++frame);
      Uint32 now = SDL_GetTicks();
      if (now < next) SDL_Delay(next - now);
    } else if (SDL_WaitEvent(&event)) {
      if (event.type == SDL_QUIT) g_stop = 1;
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        Paint(window, frame);
      }
    }
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
