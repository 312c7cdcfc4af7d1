// Reads a window's contents back from an X server, for the window tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host_test {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The contents of the first window titled `name`, as the X server has
// them; empty when there is none.
Image CaptureWindow(const std::string& display_name, const char* name);

}  // namespace host_test
