// A shot's picture as a PNG file, with libpng.
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/printer/output_file.h"

namespace vpc::core {

namespace {

// The libpng part on its own: libpng reports errors by longjmp, so nothing
// here may own memory or hold C++ objects across the setjmp.
bool EncodePng(std::FILE* out, const uint32_t* rgb, int width, int height, png_byte* row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = png && info;
  if (ok && setjmp(png_jmpbuf(png))) {
    ok = false;
  } else if (ok) {
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        uint32_t colour = rgb[y * width + x];
        row[x * 3] = static_cast<png_byte>(colour >> 16);
        row[x * 3 + 1] = static_cast<png_byte>(colour >> 8);
        row[x * 3 + 2] = static_cast<png_byte>(colour);
      }
      png_write_row(png, row);
    }
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  return ok;
}

}  // namespace

bool WriteShotPng(const std::string& path, const uint32_t* rgb, int width, int height,
                  std::string* error) {
  OutputFile output;
  if (!OpenShotFile(path, &output, error)) return false;
  std::vector<png_byte> row(static_cast<size_t>(width) * 3);
  const bool encoded = EncodePng(output.file, rgb, width, height, row.data());
  return CommitShotFile(&output, encoded, error);
}

}  // namespace vpc::core
