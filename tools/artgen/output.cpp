/*
 * Turns finished canvases into what the tool writes or reuses: a see-through mask for a piece, the
 * packed picture file, and PNG images. Pack first lays the pixels out as display memory and then
 * compresses that buffer, while WriteCanvasPng maps colour numbers to RGB and leaves the file work
 * to WritePng.
 */
#include "tools/artgen/output.h"

#include <png.h>

#include <cstdio>

#include "launcher/gfx/picture_file.h"
#include "launcher/gfx/screen.h"
#include "platform/video_memory.h"

namespace artgen {

// Works in two passes, first marking the figure with its rim and then flood filling what is left.
// The canvas `into` is written after all reading is done, so it may be the same canvas as `image`,
// as DrawDoor does.
void PaintMask(const Canvas& image, int x, int y, int w, int h, Canvas& into, int mx, int my,
               int rim, int open_hole) {
  std::vector<uint8_t> solid(w * h, 0);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      bool near = false;
      for (int dy = -rim; dy <= rim && !near; ++dy)
        for (int dx = -rim; dx <= rim && !near; ++dx) {
          const int px = i + dx, py = j + dy;
          // Pixels outside the piece are skipped, so neighbours on the same sheet add no rim here.
          if (px < 0 || py < 0 || px >= w || py >= h) continue;
          if (Get(image, x + px, y + py) != kBlack) near = true;
        }
      solid[j * w + i] = near ? 1 : 0;
    }
  // Label the background areas; those that reach the piece's edge, and the
  // large enclosed ones, show through.
  std::vector<int> label(w * h, -1);
  std::vector<uint8_t> open(w * h, 0);
  int next = 0;
  for (int start = 0; start < w * h; ++start) {
    if (solid[start] || label[start] >= 0) continue;
    // An explicit stack replaces recursion, and a pixel is labelled when pushed, so it is never
    // queued twice.
    std::vector<int> todo{start}, members;
    label[start] = next;
    bool edge = false;
    while (!todo.empty()) {
      const int p = todo.back();
      todo.pop_back();
      members.push_back(p);
      const int i = p % w, j = p / w;
      if (i == 0 || j == 0 || i == w - 1 || j == h - 1) edge = true;
      // Steps go sideways and up or down, not diagonally, so background cannot leak through a
      // diagonal line of the figure.
      const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& s : steps) {
        const int ni = i + s[0], nj = j + s[1];
        if (ni < 0 || nj < 0 || ni >= w || nj >= h) continue;
        const int q = nj * w + ni;
        if (solid[q] || label[q] >= 0) continue;
        label[q] = next;
        todo.push_back(q);
      }
    }
    // With the default of 400, an enclosed gap of 20 x 20 opens and one of 19 x 21, 399 pixels,
    // stays black.
    if (edge || static_cast<int>(members.size()) >= open_hole)
      for (int p : members) open[p] = 1;
    ++next;
  }
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) Set(into, mx + i, my + j, open[j * w + i] ? kYellow : kBlack);
}

std::vector<uint8_t> ToPictureBuffer(const Canvas& c) {
  std::vector<uint8_t> buffer(launcher::gfx::kPictureBufferSize, 0);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      vpc::SetPixelValue(buffer.data(), x, y, c.px[y][x]);
    }
  return buffer;
}

std::vector<uint8_t> Pack(const Canvas& c) {
  std::vector<uint8_t> source = ToPictureBuffer(c);
  // The packed length is known only after packing, so the buffer starts at its largest size and is
  // cut to n below.
  std::vector<uint8_t> packed(launcher::gfx::kPackedPictureMaxSize, 0);
  const int n =
      launcher::gfx::PackPicture(source.data(), packed.data(), launcher::gfx::kLongestPeriod);
  packed.resize(n);
  return packed;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& rgb) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports later errors by jumping back to this setjmp, which then returns non-zero and
  // takes the clean-up path. png is tested first because png_jmpbuf needs a valid pointer.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(width * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t v = rgb[y * width + x];
      row[x * 3] = static_cast<png_byte>(v >> 16);
      row[x * 3 + 1] = static_cast<png_byte>(v >> 8);
      row[x * 3 + 2] = static_cast<png_byte>(v);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered data may reach the disk only on closing, so a failed close counts as a failed write.
  return std::fclose(f) == 0;
}

bool WriteCanvasPng(const std::string& path, const Canvas& c) {
  // Canvas pixels index the four-entry palette directly and so must be 0 to 3.
  std::vector<uint32_t> rgb(kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) rgb[y * kWidth + x] = kPaletteRgb[c.px[y][x]];
  return WritePng(path, kWidth, kHeight, rgb);
}

}  // namespace artgen
