// Shots of the screen: NAME.png, plus NAME.vram (four-colour mode) or
// NAME.txt (text mode).
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/video.h"

namespace vpc::core {

namespace {

std::string g_folder;

std::string PathOf(std::string_view name, const char* extension) {
  std::string path = g_folder.empty() ? std::string() : g_folder + "/";
  return path + std::string(name) + extension;
}

// A shot may go to a FIFO that someone reads: opening it waits for the
// reader, and a stop signal meanwhile ends the program, not the shot.
std::FILE* OpenShotFile(const std::string& path) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out && errno == EINTR) ExitIfSignalled();
  return out;
}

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

bool WritePng(const std::string& path, const uint32_t* rgb, int width, int height,
              std::string* error) {
  std::FILE* out = OpenShotFile(path);
  if (!out) {
    *error = "cannot write the shot " + path;
    return false;
  }
  std::vector<png_byte> row(static_cast<size_t>(width) * 3);
  bool ok = EncodePng(out, rgb, width, height, row.data());
  if (std::fclose(out) != 0) ok = false;
  if (!ok) *error = "cannot write the shot " + path;
  return ok;
}

bool WriteBytes(const std::string& path, const void* bytes, size_t count, std::string* error) {
  std::FILE* out = OpenShotFile(path);
  bool ok = out && std::fwrite(bytes, 1, count, out) == count;
  if (out && std::fclose(out) != 0) ok = false;
  if (!ok) *error = "cannot write the shot " + path;
  return ok;
}

}  // namespace

bool ValidShotName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

void SetShotFolder(const std::string& folder) {
  g_folder = folder;
}

bool WriteShot(std::string_view name, std::string* error) {
  std::vector<uint32_t> rgb(static_cast<size_t>(kTextColumns) * 8 * kScreenHeight);
  int width = RenderPicture(rgb.data());
  if (!WritePng(PathOf(name, ".png"), rgb.data(), width, kScreenHeight, error)) return false;
  if (VideoMode() == kModeGraphics) {
    return WriteBytes(PathOf(name, ".vram"), VideoMemory(), kVideoMemorySize, error);
  }
  std::string text;
  const uint8_t* cells = TextMemory();
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      uint8_t code = cells[row * kTextColumns + column];
      text.push_back(code >= 32 && code <= 126 ? static_cast<char>(code) : ' ');
    }
    text.push_back('\n');
  }
  return WriteBytes(PathOf(name, ".txt"), text.data(), text.size(), error);
}

}  // namespace vpc::core
