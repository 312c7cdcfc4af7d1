// The four-colour mode's display memory layout, for everyone who reads or
// writes it (the machine, the screen services, the programs, the tools and
// the tests): 320 x 200 pixels, four a byte with the leftmost in bits 7-6,
// 80 bytes a row; the even rows from offset 0, the odd rows from 8,192,
// each half followed by a gap of 192 bytes no row uses.
#pragma once

#include <cstdint>

namespace vpc {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr int kBytesPerRow = kScreenWidth / 4;
constexpr int kOddRowsOffset = 8192;
constexpr int kVideoMemorySize = 2 * kOddRowsOffset;  // 16,384: both halves and their gaps

// Offset of the first byte of row y (0-199).
constexpr int RowOffset(int y) {
  return kBytesPerRow * (y / 2) + kOddRowsOffset * (y % 2);
}
// Offset of the byte that holds pixel (x, y).
constexpr int PixelOffset(int x, int y) {
  return RowOffset(y) + x / 4;
}
// Where pixel column x sits in its byte: the value is (byte >> shift) & 3.
constexpr int PixelShift(int x) {
  return 6 - 2 * (x % 4);
}
constexpr uint8_t PixelMask(int x) {
  return static_cast<uint8_t>(3 << PixelShift(x));
}

// The colour value (0-3) of pixel (x, y) in memory of this layout.
constexpr int PixelValue(const uint8_t* memory, int x, int y) {
  return (memory[PixelOffset(x, y)] >> PixelShift(x)) & 3;
}
constexpr void SetPixelValue(uint8_t* memory, int x, int y, int value) {
  uint8_t& byte = memory[PixelOffset(x, y)];
  byte = static_cast<uint8_t>((byte & ~PixelMask(x)) | ((value & 3) << PixelShift(x)));
}

}  // namespace vpc
