// Toolkit-internal view of the shape table.
#pragma once

#include "launcher/gfx/shapes.h"

namespace launcher::gfx {

// Sets the count to 0 without releasing anything (InitGraphics).
void ForgetAllShapes();
// The slot behind a handle if it holds a block, else nullptr.
const ShapeSlot* DrawableSlot(ShapeHandle h);
// Bytes of a slot's block (width x height, 0 when either is negative).
int ShapeBytes(const ShapeSlot& slot);

}  // namespace launcher::gfx
