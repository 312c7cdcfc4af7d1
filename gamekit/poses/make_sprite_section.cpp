// Build-time tool: turns the nine pose drawings into the sprite section of
// the game's content, and refuses drawings that the section cannot carry.
//
//   make_sprite_section pose1.txt ... pose9.txt sprite_section.inc
//
// A drawing is 51 rows of characters: '.' black (0), 'R' red (2), 'Y'
// yellow (3). Each block is the height, then the image words of its stored
// range as signed 16-bit numbers.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/video_memory.h"

namespace {

constexpr int kPoses = 9;
constexpr int kHeight = 51;

// Indexes count in Encode's words, where 0 and 1 are the width in bits and the height. Both lie
// below each stored range, so the block carries neither, only the height that main puts in front.
struct PoseLayout {
  const char* name;
  int width;
  int zeroed_last;  // words 2 .. zeroed_last are not stored: blank top
  int stored_last;  // words zeroed_last + 1 .. stored_last are stored
};

// The order is that of the arguments, and entries 0 and 3 are the pair CheckMirror compares. main
// reads words up to stored_last without a bounds test, so it must stay below Encode's count: 334
// words for width 51, 359 for width 55.
constexpr PoseLayout kLayouts[kPoses] = {
    {"PointRightLow", 51, 29, 303}, {"PointRight", 51, 9, 316}, {"PointRightHigh", 51, 29, 309},
    {"PointLeftLow", 51, 37, 312},  {"PointLeft", 51, 24, 306}, {"PointLeftHigh", 51, 24, 319},
    {"ArmsOut", 55, 32, 334},       {"ArmsUp", 55, 25, 334},    {"HandsOnHead", 55, 32, 334},
};

// The first numbers of pose 1's block are fixed: the top of its head.
constexpr int kTellingRow[] = {51, -32766, 0, 0, 0, 0, 0, 2570, 168, 0, 0, 0};

using Grid = std::vector<std::vector<int>>;

bool Fail(const std::string& message) {
  std::cerr << "make_sprite_section: " << message << "\n";
  return false;
}

bool ReadGrid(const std::string& path, const PoseLayout& layout, Grid* grid) {
  std::ifstream in(path);
  if (!in) return Fail("cannot read " + path);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Encode indexes every row up to the layout's width, so a short or empty row has to stop here.
    // Row numbers in the messages count from 0.
    if (static_cast<int>(line.size()) != layout.width) {
      return Fail(path + ": row " + std::to_string(grid->size()) + " is " +
                  std::to_string(line.size()) + " wide, not " + std::to_string(layout.width));
    }
    std::vector<int> row;
    for (size_t x = 0; x < line.size(); ++x) {
      switch (line[x]) {
        case '.':
          row.push_back(0);
          break;
        case 'R':
          row.push_back(2);
          break;
        case 'Y':
          row.push_back(3);
          break;
        default:
          return Fail(path + ": row " + std::to_string(grid->size()) + " column " +
                      std::to_string(x) + ": '" + line[x] + "' is not one of . R Y");
      }
    }
    grid->push_back(row);
  }
  if (grid->size() != kHeight) {
    return Fail(path + ": " + std::to_string(grid->size()) + " rows, not " +
                std::to_string(kHeight));
  }
  return true;
}

// The image words as the game's sprite format lays them out.
std::vector<uint16_t> Encode(const Grid& grid, int width) {
  // Two bits a pixel, rounded up to whole bytes: width 51 gives 109 / 8 = 13 bytes, width 55 gives
  // 117 / 8 = 14.
  const int bytes_per_row = (width * 2 + 7) / 8;
  std::vector<uint8_t> bytes(bytes_per_row * kHeight, 0);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < width; ++x) {
      // Four pixels share a byte, so column 19 goes into byte 4 of its row. The colours 0, 2 and 3
      // fit in two bits and can be ORed into a zeroed byte.
      bytes[y * bytes_per_row + x / 4] |= static_cast<uint8_t>(grid[y][x] << vpc::PixelShift(x));
    }
  }
  std::vector<uint16_t> words(2 + (bytes.size() + 1) / 2, 0);
  words[0] = static_cast<uint16_t>(width * 2);
  words[1] = kHeight;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Low byte first. Width 51 makes 13 * 51 = 663 bytes, an odd number, so the last word's high
    // byte stays 0.
    words[2 + i / 2] |= static_cast<uint16_t>(bytes[i] << (8 * (i % 2)));
  }
  return words;
}

bool CheckFits(const std::vector<uint16_t>& words, const PoseLayout& layout) {
  const int bytes_per_row = (layout.width * 2 + 7) / 8;
  for (int w = 2; w < static_cast<int>(words.size()); ++w) {
    if (w > layout.zeroed_last && w <= layout.stored_last) continue;
    if (words[w] == 0) continue;
    // Back from a word to its place: for width 51, word 29 with a set low byte is byte 54, which
    // is row 4, column 8. The column is the first of the byte's four pixels.
    const int byte = 2 * (w - 2) + ((words[w] & 0xFF) ? 0 : 1);
    return Fail(
        std::string(layout.name) + ": a pixel near row " + std::to_string(byte / bytes_per_row) +
        ", column " + std::to_string(4 * (byte % bytes_per_row)) +
        " lies outside the words the block stores (" + std::to_string(layout.zeroed_last + 1) +
        "-" + std::to_string(layout.stored_last) + ")");
  }
  return true;
}

bool CheckBlankRows(const Grid& grid, const PoseLayout& layout) {
  auto blank = [&](int y) {
    for (int v : grid[y]) {
      if (v != 0) return false;
    }
    return true;
  };
  if (!blank(0) || !blank(kHeight - 2) || !blank(kHeight - 1)) {
    return Fail(std::string(layout.name) + ": needs one blank row on top and two at the bottom");
  }
  return true;
}

// Pose 4's row y must equal pose 1's row y - 1 read from right to left, and its row 0 must be
// blank. Pose 1's row 50 has no partner; CheckBlankRows has already made sure that it is empty.
bool CheckMirror(const Grid& pose1, const Grid& pose4) {
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < 51; ++x) {
      const int expected = y == 0 ? 0 : pose1[y - 1][50 - x];
      if (pose4[y][x] != expected) {
        return Fail("PointLeftLow is not PointRightLow mirrored and one row lower (row " +
                    std::to_string(y) + ", column " + std::to_string(x) + ")");
      }
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != kPoses + 2) {
    std::cerr << "usage: make_sprite_section pose1.txt ... pose9.txt output.inc\n";
    return 2;
  }
  Grid grids[kPoses];
  std::vector<std::vector<int>> blocks;
  for (int p = 0; p < kPoses; ++p) {
    const PoseLayout& layout = kLayouts[p];
    if (!ReadGrid(argv[1 + p], layout, &grids[p])) return 1;
    if (!CheckBlankRows(grids[p], layout)) return 1;
    const std::vector<uint16_t> words = Encode(grids[p], layout.width);
    if (!CheckFits(words, layout)) return 1;
    std::vector<int> block{kHeight};
    for (int w = layout.zeroed_last + 1; w <= layout.stored_last; ++w) {
      // Signed, as the block wants it: word 0x8002 becomes -32766.
      block.push_back(static_cast<int16_t>(words[w]));
    }
    blocks.push_back(block);
  }
  for (size_t i = 0; i < std::size(kTellingRow); ++i) {
    if (blocks[0][i] != kTellingRow[i]) {
      Fail(
          "PointRightLow's block must begin 51, -32766, 0, 0, 0, 0, 0, 2570, 168, 0, 0, 0; "
          "number " +
          std::to_string(i + 1) + " is " + std::to_string(blocks[0][i]));
      return 1;
    }
  }

  if (!CheckMirror(grids[0], grids[3])) return 1;

  const std::string output = argv[kPoses + 1];
  // The text takes the real name only once it is complete, so a failed write leaves an earlier
  // output as it was.
  std::ofstream out(output + ".tmp");
  out << "// Made from gamekit/poses/pose1.txt ... pose9.txt by make_sprite_section.\n";
  for (int p = 0; p < kPoses; ++p) {
    out << "// " << kLayouts[p].name << "\n";
    for (size_t i = 0; i < blocks[p].size(); ++i) {
      // Twelve numbers a line; the comma after a block's last number lets the next block follow in
      // the same list.
      out << blocks[p][i] << ((i + 1) % 12 == 0 || i + 1 == blocks[p].size() ? ",\n" : ", ");
    }
  }
  // Closing flushes, so a full disk shows in the stream's state before the rename.
  out.close();
  if (!out || std::rename((output + ".tmp").c_str(), output.c_str()) != 0) {
    std::cerr << "make_sprite_section: cannot write " << output << "\n";
    return 1;
  }
  return 0;
}
