// Masks, PNG files and the packed picture files.
#pragma once

#include <string>
#include <vector>

#include "tools/artgen/canvas.h"

namespace artgen {

// Draws into `into` at (mx, my) the mask of the piece (x, y, w, h) of
// `image`: colour 0 over the figure (its pixels, the black details it
// encloses, and a black rim of `rim` pixels around it), colour 3 where the
// background must show. Enclosed black areas of `open_hole` pixels or more
// stay see-through.
void PaintMask(const Canvas& image, int x, int y, int w, int h, Canvas& into, int mx, int my,
               int rim = 2, int open_hole = 400);

// The picture in display memory layout (platform/video_memory.h),
// four pixels a byte, the leftmost in bits 7 and 6.
std::vector<uint8_t> ToPictureBuffer(const Canvas& c);
// The packed picture file of the canvas.
std::vector<uint8_t> Pack(const Canvas& c);

constexpr uint32_t kPaletteRgb[4] = {0x000000, 0x55FF55, 0xFF5555, 0xFFFF55};

// Writes an RGB PNG of `rgb` (width x height, 0xRRGGBB each); false on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& rgb);
bool WriteCanvasPng(const std::string& path, const Canvas& c);

}  // namespace artgen
