// Dissolves: bytes scattered onto the screen in the order of one shared
// random permutation.
#pragma once

#include <cstdint>

#include "launcher/gfx/screen.h"
#include "launcher/gfx/shapes.h"

namespace launcher::gfx {

constexpr int kDissolveOrderSize = 8000;

// Indices 0 to count - 1 of one shape's bytes, in DissolveOrder order; made
// by MakeShapeDissolveOrder, released with FreeShapeDissolveOrder.
struct ShapeDissolveOrder {
  uint16_t* entries = nullptr;
  int count = 0;
};

// Rebuilds the DissolveOrder from 0 to 7,999 with `swaps` random swaps.
void MakeDissolveOrder(int swaps);
// Entry e (0-7,999) of the DissolveOrder.
int DissolveOrderEntry(int e);

// Clears every visible screen byte, two at a time, in DissolveOrder order.
void DissolveOut(int delay);
// Copies every visible byte of the buffer to the screen the same way.
void DissolvePictureIn(const uint8_t* buffer, int delay);

ShapeDissolveOrder MakeShapeDissolveOrder(ShapeHandle h);
void FreeShapeDissolveOrder(ShapeDissolveOrder* list);
// Copies the shape onto the screen byte by byte in list order. A `cut`
// asked now and then stops it halfway: true when it did.
bool DissolveShapeIn(ShapeHandle h, const ShapeDissolveOrder& list, int delay, int x, int y16,
                     bool (*cut)() = nullptr);
// The same with screen = (screen AND mask) XOR image for each byte.
void DissolveMaskedShapeIn(ShapeHandle mask, ShapeHandle image, const ShapeDissolveOrder& list,
                           int delay, int x, int y16);

}  // namespace launcher::gfx
