// The virtual PC's own 8 x 8 font (glyphs for codes 32-126; the rest blank).
#pragma once

#include <cstdint>

namespace vpc {

// Eight rows of the glyph of `code`, top row first, bit 7 the leftmost pixel.
const uint8_t* Glyph(uint8_t code);

}  // namespace vpc
