/*
 * Moves pictures between the PictureBuffer layout, PNG images and plain files. Writing a PNG
 * collects one index per pixel and hands them to libpng with the four palette colours. Reading
 * goes the other way: the image's kind and size are tested first, then each RGB pixel must match a
 * palette colour exactly. Output goes through the platform's output file helpers, and errors come
 * back as text for the caller to show.
 */
#include "tools/cprtool/picture_io.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include "platform/video_memory.h"

#include "platform/printer/output_file.h"

namespace cprtool {

namespace {

using launcher::gfx::kScreenRows;
using launcher::gfx::RowOffset;

constexpr int kWidth = 320;
constexpr int kHeight = kScreenRows;
// Every input is a picture of some kind: far below this.
constexpr std::size_t kMostInputBytes = 1024 * 1024;

// Six digits, the # and the closing zero fill the 8 bytes exactly; the mask keeps a larger value
// from needing more.
std::string Hex(uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
  return text;
}

// Exact match, no nearest colour: 0xFF5555 gives 2, while 0xFF5554 gives -1 and makes the reader
// refuse the image.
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
  bool too_long = false;
  // The limit is tested after each chunk, so an endless input stops at most 4096 bytes past it. A
  // file of exactly 1 MB still passes.
  while (!too_long && (n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes->insert(bytes->end(), chunk, chunk + n);
    too_long = bytes->size() > kMostInputBytes;
  }
  // fread returns 0 both at the end and on an error, so ferror tells them apart; it must be asked
  // before fclose.
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (too_long) {
    bytes->clear();
    return path + ": longer than " + std::to_string(kMostInputBytes / 1024) +
           " KB, not a picture file";
  }
  if (failed) return path + ": read error";
  return "";
}

std::string WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::string error;
  if (!vpc::WriteWholeFile(path, bytes, &error)) return error;
  return "";
}

namespace {

// A PNG description of `width` x `height` pixels in `format`, the rest zero.
png_image PngImage(int width, int height, png_uint_32 format) {
  // libpng requires the zeroed structure and the version before its simplified calls; the reader
  // passes zeros for the rest and lets libpng fill them in.
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = format;
  return image;
}

// 0xRRGGBB as three bytes.
void PutRgb(uint32_t colour, uint8_t* out) {
  out[0] = static_cast<uint8_t>(colour >> 16);
  out[1] = static_cast<uint8_t>(colour >> 8);
  out[2] = static_cast<uint8_t>(colour);
}

// A PNG image written through an output file, so that a failure leaves
// what was at the path.
std::string WritePng(const std::string& path, png_image* image, const void* pixels, int stride,
                     const void* colour_map) {
  std::string error;
  vpc::OutputFile output;
  if (!vpc::OutputOpen(path, &output, &error)) return error;
  // The output is committed only after libpng has written the whole image; on failure it is
  // abandoned. The 0 asks for no conversion to 8 bits, as the pixels are 8-bit already.
  if (!png_image_write_to_stdio(image, output.file, 0, pixels, stride, colour_map)) {
    vpc::OutputAbandon(&output);
    return path + ": cannot write PNG: " + image->message;
  }
  if (!vpc::OutputCommit(&output, &error)) return error;
  return "";
}

}  // namespace

std::string WritePicturePng(const std::string& path, const uint8_t* picture) {
  std::vector<uint8_t> indices(kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x)
      indices[y * kWidth + x] = static_cast<uint8_t>(PixelAt(picture, x, y));
  }
  // Three bytes per entry in pixel value order: value 1 takes bytes 3 to 5, which hold 55 FF 55.
  uint8_t colour_map[4 * 3];
  for (int i = 0; i < 4; ++i) PutRgb(kPaletteColours[i], colour_map + 3 * i);
  png_image image = PngImage(kWidth, kHeight, PNG_FORMAT_RGB_COLORMAP);
  image.colormap_entries = 4;
  return WritePng(path, &image, indices.data(), kWidth, colour_map);
}

std::string WriteRgbPng(const std::string& path, int width, int height,
                        const std::vector<uint32_t>& pixels) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  // Stops at the shorter of the two: missing pixels stay black, and surplus ones are ignored.
  for (size_t i = 0; i < pixels.size() && i * 3 < rgb.size(); ++i) PutRgb(pixels[i], &rgb[3 * i]);
  png_image image = PngImage(width, height, PNG_FORMAT_RGB);
  return WritePng(path, &image, rgb.data(), width * 3, nullptr);
}

std::string ReadPicturePng(const std::string& path, launcher::gfx::PictureBuffer picture) {
  png_image image = PngImage(0, 0, 0);
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    return path + ": not a readable PNG: " + image.message;
  }
  // 16-bit images would be converted through a gamma curve, and alpha or
  // grey are not pictures of this mode: only indexed and 8-bit RGB pass.
  bool colour = (image.format & PNG_FORMAT_FLAG_COLOR) != 0;
  bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  bool linear = (image.format & PNG_FORMAT_FLAG_LINEAR) != 0;
  if (!colour || alpha || linear) {
    // A successful begin leaves libpng memory attached to the image, so each return before the
    // finishing call must free it. The finishing call frees it itself.
    png_image_free(&image);
    return path + ": not an indexed or 8-bit RGB PNG without transparency";
  }
  // Tested before the pixel buffer is made, so a huge image is refused without its memory being
  // claimed.
  if (image.width != kWidth || image.height != kHeight) {
    std::string size = std::to_string(image.width) + " x " + std::to_string(image.height);
    png_image_free(&image);
    return path + ": " + size + " pixels, a picture is 320 x 200";
  }
  // Has libpng expand indexed images to RGB, so both accepted kinds go through the same colour
  // lookup and the file's own palette order does not matter.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    return path + ": cannot read PNG: " + image.message;
  }
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t* p = &rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
      // Bytes 55 FF 55 join to 0x55FF55, which PaletteIndex turns into 1.
      uint32_t colour_value = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
      int value = PaletteIndex(colour_value);
      if (value < 0) {
        // Pixels before this one are already set, so after an error the picture is partly filled
        // and must not be used.
        return path + ": pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
               Hex(colour_value) + ", not one of #000000 #55FF55 #FF5555 #FFFF55";
      }
      SetPixel(picture, x, y, value);
    }
  }
  return "";
}

}  // namespace cprtool
