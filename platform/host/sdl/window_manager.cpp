// Whether a window manager runs on the window's X display: without one
// (a kiosk, a bare X server) nothing answers a request for full screen, and
// the window makes itself as large as the screen instead.
#include <SDL_syswm.h>

#include "platform/host/sdl/private/window.h"

namespace vpc::sdl {

namespace {

#if defined(WORDSKILLS_HAVE_X11)
bool g_bad_window = false;

int NoteError(Display*, XErrorEvent*) {
  g_bad_window = true;
  return 0;
}

// The window that `window`'s _NET_SUPPORTING_WM_CHECK names, or None.
Window CheckWindow(Display* display, Window window, Atom check) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window named = None;
  if (XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                         &after, &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1) {
    named = *reinterpret_cast<Window*>(data);
  }
  if (data) XFree(data);
  return named;
}
#endif

}  // namespace

bool WindowManagerRunning() {
#if defined(WORDSKILLS_HAVE_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(g_window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Window named = CheckWindow(display, DefaultRootWindow(display), check);
  if (named == None) return false;
  // A window manager that ended may have left the root's property behind:
  // its own window names itself while it runs.
  XSync(display, False);
  g_bad_window = false;
  int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(NoteError);
  Window itself = CheckWindow(display, named, check);
  XSync(display, False);
  XSetErrorHandler(previous);
  return !g_bad_window && itself == named;
#else
  return true;
#endif
}

}  // namespace vpc::sdl
