// Masked sprites, four-byte shape draws, highlight boxes and rectangle
// clears, shifts and scrolls, all on the screen.
#pragma once

#include <cstdint>

#include "launcher/gfx/screen.h"
#include "launcher/gfx/shapes.h"

namespace launcher::gfx {

// screen = (screen AND mask) XOR image over the image's rectangle.
void PutMaskedShape(ShapeHandle mask, ShapeHandle image, int x, int y8);
void PutMaskedShape4(ShapeHandle mask, ShapeHandle image, int x, int y8);
// screen = (buffer AND mask) XOR image, the buffer read at the same place.
void PutMaskedShapeOverPicture4(const uint8_t* buffer, ShapeHandle mask, ShapeHandle image, int x,
                                int y8);

void PutShape4(ShapeHandle h, int x, int y16);
void XorShape4(ShapeHandle h, int x, int y16);
void XorShapeFlipped4(ShapeHandle h, int x, int y16);

// Pixel-exact boxes: pixels x to x + 4 x width - 1 of rows y to y + height - 1.
void XorBox(uint8_t pattern, int width, int height, int x, int y);
void ClearBox(int width, int height, int x, int y);

// Rectangles in groups of four bytes (width div 4 groups a row).
void ClearRect(int x, int y, int width, int height);
void ShiftRectLeft(int x, int y, int width, int height);
void ShiftRectRight(int x, int y, int width, int height);
void ScrollRectUp(int x, int y, int width, int height, int rows);
void ScrollRectDown(int x, int y, int width, int height, int rows);

}  // namespace launcher::gfx
