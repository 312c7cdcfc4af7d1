// What a window shows, read back from the virtual X server for the window
// tests: the whole screen as xwd writes it (`xwd -root`), or one window's
// contents straight from the server.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host_test {

struct Capture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB, row by row
  uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

// False for anything but a true-colour capture of three or four bytes a
// pixel (capture_xwd.cpp).
bool ReadXwd(const std::string& path, Capture* capture);

// The contents of the first window titled `name`, as the X server has
// them; empty when there is none (capture_window.cpp, the only one that
// needs Xlib).
Capture CaptureWindow(const std::string& display_name, const char* name);

}  // namespace host_test
