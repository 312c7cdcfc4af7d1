/*
 * Finds a window by its title, walking the X server's window tree from the root, and copies its
 * pixels into a Capture. CaptureWindow opens its own display connection for the call and closes it
 * before returning the image. If the connection, the search or the image read fails, the Capture
 * stays at width 0 with no pixels.
 */
#include "platform/host/tests/capture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

namespace host_test {

namespace {

Window FindWindow(Display* display, Window window, const char* name) {
  char* title = nullptr;
  if (XFetchName(display, window, &title) != 0 && title != nullptr) {
    const bool found = std::strcmp(title, name) == 0;
    XFree(title);
    if (found) return window;
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count) != 0) {
    for (unsigned i = 0; i < count && found == 0; ++i)
      found = FindWindow(display, children[i], name);
    // Xlib allocated the list, so it is freed here, also when a match ended the loop early.
    if (children != nullptr) XFree(children);
  }
  return found;
}

}  // namespace

Capture CaptureWindow(const std::string& display_name, const char* name) {
  Capture image;
  Display* display = XOpenDisplay(display_name.c_str());
  if (display == nullptr) return image;
  const Window window = FindWindow(display, DefaultRootWindow(display), name);
  XWindowAttributes attributes{};
  if (window != 0 && XGetWindowAttributes(display, window, &attributes) != 0) {
    XImage* got =
        XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (got != nullptr) {
      image.width = attributes.width;
      image.height = attributes.height;
      for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
          // Keeps the low 24 bits, so that padding in a 32-bit pixel can't upset a comparison.
          image.rgb.push_back(static_cast<uint32_t>(XGetPixel(got, x, y)) & 0xFFFFFF);
        }
      }
      XDestroyImage(got);
    }
  }
  XCloseDisplay(display);
  return image;
}

}  // namespace host_test
