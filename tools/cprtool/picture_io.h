// Files and PNG images for cprtool: whole-file reads and writes, and the
// 320 x 200 picture as a PNG in palette 0 colours.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "launcher/gfx/screen.h"

namespace cprtool {

// The colour each pixel value shows with palette 0 (0xRRGGBB).
constexpr uint32_t kPaletteColours[4] = {0x000000, 0x55FF55, 0xFF5555, 0xFFFF55};

// Each returns an empty string on success, else the error line to show.
// Inputs above 1 MB are refused (no picture file comes near).
std::string ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes);
// Writes the bytes through a temporary file: a failure leaves what was there.
std::string WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);

// The visible picture of `picture` (PictureBuffer layout) as a PNG.
std::string WritePicturePng(const std::string& path, const uint8_t* picture);
// A 320 x 200 indexed or RGB PNG whose pixels are the four palette colours
// into `picture` (PictureBuffer layout, gaps left alone).
std::string ReadPicturePng(const std::string& path, launcher::gfx::PictureBuffer picture);

// An RGB PNG of any size from 0xRRGGBB pixels, row by row (test pictures).
std::string WriteRgbPng(const std::string& path, int width, int height,
                        const std::vector<uint32_t>& pixels);

// Pixel value 0-3 at (x, y) of a picture in PictureBuffer layout.
int PixelAt(const uint8_t* picture, int x, int y);
void SetPixel(launcher::gfx::PictureBuffer picture, int x, int y, int value);

}  // namespace cprtool
