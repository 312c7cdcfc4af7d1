// Waiting for the window's input without waking for nothing. Under X11 the
// wait is a poll of the X connection with a timeout to the microsecond, so
// a wait at a prompt is one wake-up at its deadline, and the events are
// read only when the connection has something (SDL's own wait and poll try
// a read of the socket each time: hundreds of failed reads a second).
// Elsewhere (Wayland, other drivers) SDL's wait does the job.
#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>

#include "platform/core/core.h"
#include "platform/host/sdl/private/window.h"

namespace vpc::sdl {

namespace {

constexpr uint64_t kLongestSdlWait_us = 1000000;

#if defined(SDL_VIDEO_DRIVER_X11) && defined(WORDSKILLS_HAVE_X11)
Display* g_display = nullptr;
#endif

bool SdlHasEvents() {
  return SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

}  // namespace

void EventWaitReset() {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(WORDSKILLS_HAVE_X11)
  g_display = nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (g_window && SDL_GetWindowWMInfo(g_window, &info) && info.subsystem == SDL_SYSWM_X11) {
    g_display = info.info.x11.display;
  }
#endif
}

bool InputWaiting() {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(WORDSKILLS_HAVE_X11)
  if (g_display) {
    if (SdlHasEvents() || XEventsQueued(g_display, QueuedAlready) > 0) return true;
    pollfd connection{ConnectionNumber(g_display), POLLIN, 0};
    return poll(&connection, 1, 0) > 0;
  }
#endif
  return true;  // unknown: look
}

bool WaitForInput(uint64_t wait_us) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(WORDSKILLS_HAVE_X11)
  if (g_display) {
    // Events that Xlib or SDL already took off the connection (while a
    // frame was sent, say) would not wake the poll.
    if (SdlHasEvents() || XEventsQueued(g_display, QueuedAlready) > 0) return true;
    // No XFlush here: SDL flushes what it sends, and Xlib's flush also
    // tries a read of the connection. A stop signal makes the core's pipe
    // readable, whichever thread took it and however long the wait.
    pollfd watched[2] = {{ConnectionNumber(g_display), POLLIN, 0},
                         {core::SignalWakeFd(), POLLIN, 0}};
    const nfds_t count = watched[1].fd >= 0 ? 2 : 1;
    timespec timeout{static_cast<time_t>(wait_us / 1000000),
                     static_cast<long>(wait_us % 1000000) * 1000};
    int ready = ppoll(watched, count, &timeout, nullptr);
    if (count == 2 && (watched[1].revents & POLLIN) != 0) {
      char drained[16];
      while (read(watched[1].fd, drained, sizeof drained) > 0) {
      }
    }
    return ready != 0;  // an interrupted poll looks too: a signal may have come
  }
#endif
  if (core::Signalled()) return true;
  // SDL's wait takes an int of milliseconds; it sees a signal only here.
  wait_us = std::min<uint64_t>(wait_us, kLongestSdlWait_us);
  if (wait_us >= 2000) {
    SDL_WaitEventTimeout(nullptr, static_cast<int>((wait_us - 1000) / 1000));
  } else {
    timespec delay{0, static_cast<long>(wait_us) * 1000};
    while (nanosleep(&delay, &delay) != 0 && errno == EINTR) {
    }
  }
  return true;
}

}  // namespace vpc::sdl
