// The shape table: bitmaps grabbed from pictures and drawn by handle.
#pragma once

#include <cstdint>

#include "launcher/gfx/screen.h"

namespace launcher::gfx {

constexpr int kShapeSlots = 200;

// Index of a slot in the shape table. Releasing a shape moves every higher
// handle down by one.
using ShapeHandle = int;

struct ShapeSlot {
  uint8_t* data;   // width x height bytes, row after row
  int16_t height;  // rows
  int16_t width;   // bytes per row
};

// Number of slots in use; slots 0 to count - 1 hold shapes.
int ShapeCount();
// The slot behind a handle (0-199), in use or not.
const ShapeSlot& ShapeSlotOf(ShapeHandle h);

// Grabs width x height bytes from `source` (a PictureBuffer or the display
// memory) at byte column x / 4, row y. A full table ends the program with
// status 1, missing memory with status 0.
ShapeHandle INIT_SHAPE(const uint8_t* source, int x, int y, int width, int height);
// A new shape holding the left-right mirror image of `source`.
ShapeHandle GrabMirroredShape(ShapeHandle source, int width, int height);
void FreeShape(ShapeHandle h);
void FreeAllShapes();

// Screen draws; y8 operations take the row from the low 8 bits of y.
void PutShape(ShapeHandle h, int x, int y8);
void XorShape(ShapeHandle h, int x, int y8);
void AndShape(ShapeHandle h, int x, int y8);
void PutShapeFlipped(ShapeHandle h, int x, int y8);
void XorShapeFlipped(ShapeHandle h, int x, int y8);
void AndShapeFlipped(ShapeHandle h, int x, int y8);

// Draws into a PictureBuffer (or the display memory).
void PutShapeToBuffer(PictureBuffer buffer, ShapeHandle h, int x, int y8);
void PutShapeFlippedToBuffer(PictureBuffer buffer, ShapeHandle h, int x, int y8);
void XorShapeToBuffer(PictureBuffer buffer, ShapeHandle h, int x, int y8);
// Twice the size: every pixel doubled, every row twice.
void PutShapeDoubled(PictureBuffer buffer, ShapeHandle h, int x, int y8);

// Draws the part of the shape at source x (pixels), source y (row), width
// bytes by height rows, at (x, y16) on the screen.
void PutShapePart(ShapeHandle h, int source_x, int source_y, int width, int height, int x, int y16);
void XorShapePart(ShapeHandle h, int source_x, int source_y, int width, int height, int x, int y16);

}  // namespace launcher::gfx
