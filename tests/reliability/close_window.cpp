// Closes the program's window the way a window manager's close button does:
// a WM_DELETE_WINDOW message to every top-level window whose name holds the
// given text. Waits up to five seconds for such a window to appear.
//   close_window TEXT        (exit status 0 once sent, 1 when none appeared)
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

bool NameHas(Display* display, Window window, const char* text) {
  char* name = nullptr;
  if (XFetchName(display, window, &name) == 0 || name == nullptr) return false;
  const bool has = std::strstr(name, text) != nullptr;
  XFree(name);
  return has;
}

int SendClose(Display* display, Window window, const char* text) {
  int sent = 0;
  if (NameHas(display, window, text)) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    ++sent;
  }
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count) != 0) {
    for (unsigned i = 0; i < count; ++i) sent += SendClose(display, children[i], text);
    if (children != nullptr) XFree(children);
  }
  return sent;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: close_window TEXT\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "close_window: no display\n");
    return 2;
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < until) {
    if (SendClose(display, DefaultRootWindow(display), argv[1]) > 0) {
      XFlush(display);
      XCloseDisplay(display);
      return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  XCloseDisplay(display);
  return 1;
}
