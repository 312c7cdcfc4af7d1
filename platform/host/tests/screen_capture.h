// A capture of the whole X screen as xwd writes it (`xwd -root`), read back
// for the tests that look at what a window shows.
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
// pixel.
bool ReadXwd(const std::string& path, Capture* capture);

}  // namespace host_test
