// Reads a program's graphics screen back as a child sees it: the text in
// the 40 x 25 grid and single pixels, from display memory or a .vram shot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include "platform/video_memory.h"

namespace test_common {

class ScreenImage {
 public:
  // The 16,384 bytes of display memory, as a .vram shot holds them.
  explicit ScreenImage(std::vector<uint8_t> bytes);
  static ScreenImage FromVideoMemory();
  static ScreenImage FromFile(const std::string& path);  // empty image if missing

  bool Valid() const { return bytes_.size() == vpc::kVideoMemorySize; }
  int Pixel(int x, int y) const;
  // The character in a text cell: yellow on black, or dark on yellow (the
  // inverted list entries and balloon lines); ' ' for a plain black or
  // yellow cell, '?' for anything else.
  char Cell(int row, int column) const;
  // A text row from one column to another, trailing blanks removed.
  std::string Row(int row, int first_column = 1, int last_column = 40) const;
  // The word that starts in a cell, up to the next blank or non-text cell.
  std::string Word(int row, int column) const;
  // A rectangle's pixels, for comparing two screens.
  std::vector<uint8_t> Strip(int x1, int y1, int x2, int y2) const;

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace test_common
