/*
 * Decodes text and pixels from a private copy of display memory, so later drawing does not change
 * an image already taken. Cell and Strip get their pixels through Pixel, and Row and Word build on
 * Cell. Text rows and columns count from 1, pixels from 0.
 */
#include "tests/common/screen_image.h"

#include <fstream>
#include <iterator>

#include "platform/core/font8x8.h"
#include "platform/video.h"
#include "platform/video_memory.h"

namespace test_common {

ScreenImage::ScreenImage(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

ScreenImage ScreenImage::FromVideoMemory() {
  const uint8_t* memory = vpc::VideoMemory();
  return ScreenImage(std::vector<uint8_t>(memory, memory + vpc::kVideoMemorySize));
}

ScreenImage ScreenImage::FromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return ScreenImage(
      std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

int ScreenImage::Pixel(int x, int y) const {
  // Without a full-size image every pixel is -1, which makes Cell answer '?' rather than a blank.
  if (!Valid() || x < 0 || x >= 320 || y < 0 || y >= 200) return -1;
  return vpc::PixelValue(bytes_.data(), x, y);
}

char ScreenImage::Cell(int row, int column) const {
  // Row 14, column 5 covers x 32 to 39 and y 104 to 111.
  const int x0 = 8 * (column - 1);
  const int y0 = 8 * (row - 1);
  uint8_t lit[8];   // pixels of colour 3
  uint8_t dark[8];  // pixels of colour 0
  bool only_text_colours = true;
  for (int r = 0; r < 8; ++r) {
    // The leftmost pixel goes to the top bit, to match the glyph rows: colours 3 3 0 0 0 0 0 3
    // give lit 0xC1 and dark 0x3E.
    lit[r] = dark[r] = 0;
    for (int c = 0; c < 8; ++c) {
      const int p = Pixel(x0 + c, y0 + r);
      if (p == 3)
        lit[r] |= static_cast<uint8_t>(0x80 >> c);
      else if (p == 0)
        dark[r] |= static_cast<uint8_t>(0x80 >> c);
      else
        only_text_colours = false;
    }
  }
  if (!only_text_colours) return '?';
  for (int code = 32; code < 127; ++code) {
    const uint8_t* glyph = vpc::Glyph(static_cast<uint8_t>(code));
    bool normal = true;
    bool inverted = true;
    for (int r = 0; r < 8; ++r) {
      normal = normal && glyph[r] == lit[r];
      inverted = inverted && glyph[r] == dark[r];
    }
    // A full yellow cell reads as a blank, like a plain one.
    if (normal || inverted) return static_cast<char>(code);
  }
  return '?';
}

std::string ScreenImage::Row(int row, int first_column, int last_column) const {
  std::string text;
  for (int column = first_column; column <= last_column; ++column) text += Cell(row, column);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string ScreenImage::Word(int row, int column) const {
  std::string text;
  for (; column <= 40; ++column) {
    const char c = Cell(row, column);
    if (c == ' ' || c == '?') break;
    text += c;
  }
  return text;
}

std::vector<uint8_t> ScreenImage::Strip(int x1, int y1, int x2, int y2) const {
  std::vector<uint8_t> pixels;
  for (int y = y1; y <= y2; ++y) {
    // Both corners are included. A pixel that cannot be read is stored as 255, so two invalid
    // images compare equal; check Valid first.
    for (int x = x1; x <= x2; ++x) pixels.push_back(static_cast<uint8_t>(Pixel(x, y)));
  }
  return pixels;
}

}  // namespace test_common
