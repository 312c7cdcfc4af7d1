/*
 * Looks pictures up by file name in the table from Pictures(), draws them, and writes them as
 * packed files, separate PNGs or one sheet. DrawPicture is the shared step: BuildPicture packs its
 * canvas for BuildAll, while the PNG writers read the canvas directly. BuildAll and WritePngs stop
 * at the first failed write, and files written before it stay.
 */
#include "tools/artgen/artgen.h"

#include <cstdio>
#include <fstream>

#include "tools/artgen/output.h"
#include "tools/artgen/pictures.h"
#include "tools/artgen/sources.h"

namespace artgen {

// Draws over whatever the canvas already holds, so callers here pass a new one; an unknown name
// leaves it untouched.
bool DrawPicture(const std::string& art_dir, const std::string& file, Canvas& c) {
  LoadSources(art_dir);
  for (const PictureDef& p : Pictures())
    if (file == p.file) {
      p.draw(c);
      return true;
    }
  return false;
}

std::vector<uint8_t> BuildPicture(const std::string& art_dir, const std::string& file) {
  Canvas c;
  // An empty result means the name is unknown.
  if (!DrawPicture(art_dir, file, c)) return {};
  return Pack(c);
}

bool BuildAll(const std::string& art_dir, const std::string& out_dir) {
  for (const PictureDef& p : Pictures()) {
    const std::vector<uint8_t> bytes = BuildPicture(art_dir, p.file);
    const std::string path = out_dir + "/" + p.file;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a late write error also shows in the check below.
    out.close();
    if (!out) {
      std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
      return false;
    }
    std::printf("%s: %zu bytes\n", path.c_str(), bytes.size());
  }
  return true;
}

bool WritePngs(const std::string& art_dir, const std::string& out_dir) {
  for (const PictureDef& p : Pictures()) {
    Canvas c;
    DrawPicture(art_dir, p.file, c);
    std::string name = p.file;
    // Swaps the last three characters, so names need a three-letter extension; a shorter name
    // would make replace throw.
    name.replace(name.size() - 3, 3, "png");
    if (!WriteCanvasPng(out_dir + "/" + name, c)) {
      std::fprintf(stderr, "artgen: cannot write %s/%s\n", out_dir.c_str(), name.c_str());
      return false;
    }
  }
  return true;
}

bool WriteContactSheet(const std::string& art_dir, const std::string& path) {
  constexpr int kCellW = 640, kCellH = 480, kLabel = 24, kGap = 16, kColumns = 2;
  // Rounds up so an odd last picture still gets a row: ten pictures give 5 rows and a 1328 x 2616
  // sheet.
  const int rows = (static_cast<int>(Pictures().size()) + kColumns - 1) / kColumns;
  const int width = kColumns * kCellW + (kColumns + 1) * kGap;
  const int height = rows * (kCellH + kLabel) + (rows + 1) * kGap;
  std::vector<uint32_t> sheet(width * height, 0x303030);
  int index = 0;
  for (const PictureDef& p : Pictures()) {
    Canvas c;
    DrawPicture(art_dir, p.file, c);
    const int left = kGap + (index % kColumns) * (kCellW + kGap);
    const int top = kGap + (index / kColumns) * (kCellH + kLabel + kGap);
    // the file name, in the pictures' own lettering
    Canvas label;
    DrawText(label, p.file, 0, 2, {kYellow, 1, 1, true, 0, 1});
    for (int y = 0; y < 11; ++y)
      for (int x = 0; x < 160; ++x)
        if (label.px[y][x])
          for (int d = 0; d < 4; ++d)
            sheet[(top + y * 2 + d / 2) * width + left + x * 2 + d % 2] = 0xFFFFFF;
    for (int y = 0; y < kCellH; ++y)
      for (int x = 0; x < kCellW; ++x)
        sheet[(top + kLabel + y) * width + left + x] =
            kPaletteRgb[c.px[y * kHeight / kCellH][x / 2]];
    ++index;
  }
  return WritePng(path, width, height, sheet);
}

}  // namespace artgen
