/*
 * Loads a whole xwd file into memory, decodes its header words and turns the pixels into 0xRRGGBB.
 * The header is checked against the file's size before any pixel is read, and the Capture is
 * written only after those checks pass, so a refused file leaves it untouched.
 */
#include "platform/host/tests/capture.h"

#include <fstream>
#include <iterator>

namespace host_test {

namespace {

// The header's fields, in the order of the file (32-bit, most significant
// byte first).
enum Field {
  kHeaderSize,
  kFileVersion,
  kPixmapFormat,
  kPixmapDepth,
  kPixmapWidth,
  kPixmapHeight,
  kXOffset,
  kByteOrder,
  kBitmapUnit,
  kBitmapBitOrder,
  kBitmapPad,
  kBitsPerPixel,
  kBytesPerLine,
  kVisualClass,
  kRedMask,
  kGreenMask,
  kBlueMask,
  kBitsPerRgb,
  kColormapEntries,
  kColours,
  // The header has 25 words, 100 bytes; those after kColours are unnamed but must be present.
  kFields = 25,
};
constexpr uint32_t kZPixmap = 2;
constexpr size_t kColourBytes = 12;

uint32_t Big32(const unsigned char* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// The position of the mask's lowest set bit: 0xFF0000 gives 16. A zero mask gives 0 instead of
// looping for ever.
int Shift(uint32_t mask) {
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

}  // namespace

bool ReadXwd(const std::string& path, Capture* capture) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (file.size() < kFields * 4) return false;
  uint32_t field[kFields];
  for (int i = 0; i < kFields; ++i) field[i] = Big32(&file[i * 4]);
  const size_t bytes = field[kBitsPerPixel] / 8;  // a pixel's
  if (field[kPixmapFormat] != kZPixmap || (bytes != 3 && bytes != 4)) return false;
  const size_t width = field[kPixmapWidth], height = field[kPixmapHeight];
  const size_t line = field[kBytesPerLine];
  const size_t start = field[kHeaderSize] + field[kColours] * kColourBytes;
  // The order matters: a line that holds a nonzero width can't be zero, so the division is valid,
  // and start within the file keeps the subtraction from wrapping.
  if (width == 0 || line < width * bytes || start > file.size() ||
      (file.size() - start) / line < height) {
    return false;
  }
  const uint32_t red = field[kRedMask], green = field[kGreenMask], blue = field[kBlueMask];
  capture->width = static_cast<int>(width);
  capture->height = static_cast<int>(height);
  capture->rgb.resize(width * height);
  for (size_t y = 0; y < height; ++y) {
    for (size_t x = 0; x < width; ++x) {
      const unsigned char* p = &file[start + y * line + x * bytes];
      uint32_t value = 0;
      for (size_t i = 0; i < bytes; ++i) {
        // Bytes 11 22 33 become 0x332211 with byte order 0, else 0x112233.
        value |= uint32_t{p[i]} << (field[kByteOrder] == 0 ? 8 * i : 8 * (bytes - 1 - i));
      }
      capture->rgb[y * width + x] = ((value & red) >> Shift(red)) << 16 |
                                    ((value & green) >> Shift(green)) << 8 |
                                    ((value & blue) >> Shift(blue));
    }
  }
  return true;
}

}  // namespace host_test
