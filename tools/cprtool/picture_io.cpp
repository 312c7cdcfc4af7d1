#include "tools/cprtool/picture_io.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include "platform/video_memory.h"

namespace cprtool {

namespace {

using launcher::gfx::kScreenRows;
using launcher::gfx::RowOffset;

constexpr int kWidth = 320;
constexpr int kHeight = kScreenRows;

std::string Hex(uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
  return text;
}

int PaletteIndex(uint32_t rgb) {
  for (int i = 0; i < 4; ++i) {
    if (kPaletteColours[i] == rgb) return i;
  }
  return -1;
}

}  // namespace

int PixelAt(const uint8_t* picture, int x, int y) {
  return vpc::PixelValue(picture, x, y);
}

void SetPixel(launcher::gfx::PictureBuffer picture, int x, int y, int value) {
  vpc::SetPixelValue(picture, x, y, value);
}

std::string ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return path + ": cannot open: " + std::strerror(errno);
  bytes->clear();
  uint8_t chunk[4096];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
    bytes->insert(bytes->end(), chunk, chunk + n);
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return path + ": read error";
  return "";
}

std::string WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return path + ": cannot create: " + std::strerror(errno);
  size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
  bool failed = written != bytes.size();
  if (std::fclose(file) != 0) failed = true;
  if (failed) {
    std::remove(path.c_str());
    return path + ": write error";
  }
  return "";
}

std::string WritePicturePng(const std::string& path, const uint8_t* picture) {
  std::vector<uint8_t> indices(kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x)
      indices[y * kWidth + x] = static_cast<uint8_t>(PixelAt(picture, x, y));
  }
  uint8_t colour_map[4 * 3];
  for (int i = 0; i < 4; ++i) {
    colour_map[3 * i] = static_cast<uint8_t>(kPaletteColours[i] >> 16);
    colour_map[3 * i + 1] = static_cast<uint8_t>(kPaletteColours[i] >> 8);
    colour_map[3 * i + 2] = static_cast<uint8_t>(kPaletteColours[i]);
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = kWidth;
  image.height = kHeight;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 4;
  if (!png_image_write_to_file(&image, path.c_str(), 0, indices.data(), kWidth, colour_map)) {
    std::remove(path.c_str());
    return path + ": cannot write PNG: " + image.message;
  }
  return "";
}

std::string WriteRgbPng(const std::string& path, int width, int height,
                        const std::vector<uint32_t>& pixels) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0; i < pixels.size() && i * 3 < rgb.size(); ++i) {
    rgb[3 * i] = static_cast<uint8_t>(pixels[i] >> 16);
    rgb[3 * i + 1] = static_cast<uint8_t>(pixels[i] >> 8);
    rgb[3 * i + 2] = static_cast<uint8_t>(pixels[i]);
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), width * 3, nullptr)) {
    std::remove(path.c_str());
    return path + ": cannot write PNG: " + image.message;
  }
  return "";
}

std::string ReadPicturePng(const std::string& path, launcher::gfx::PictureBuffer picture) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    return path + ": not a readable PNG: " + image.message;
  }
  // 16-bit images would be converted through a gamma curve, and alpha or
  // grey are not pictures of this mode: only indexed and 8-bit RGB pass.
  bool colour = (image.format & PNG_FORMAT_FLAG_COLOR) != 0;
  bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  bool linear = (image.format & PNG_FORMAT_FLAG_LINEAR) != 0;
  if (!colour || alpha || linear) {
    png_image_free(&image);
    return path + ": not an indexed or 8-bit RGB PNG without transparency";
  }
  if (image.width != kWidth || image.height != kHeight) {
    std::string size = std::to_string(image.width) + " x " + std::to_string(image.height);
    png_image_free(&image);
    return path + ": " + size + " pixels, a picture is 320 x 200";
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    return path + ": cannot read PNG: " + image.message;
  }
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t* p = &rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
      uint32_t colour_value = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
      int value = PaletteIndex(colour_value);
      if (value < 0) {
        return path + ": pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
               Hex(colour_value) + ", not one of #000000 #55FF55 #FF5555 #FFFF55";
      }
      SetPixel(picture, x, y, value);
    }
  }
  return "";
}

}  // namespace cprtool
