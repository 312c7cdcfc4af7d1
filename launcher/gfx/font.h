// The 8 x 8 bitmap font of "chrset.cpr" and the text drawn with it.
#pragma once

#include <cstdint>

#include "launcher/gfx/shapes.h"

namespace launcher::gfx {

// Band of the font sheet: 0 the balloon texts, 2 the certificate.
using ColourSet = int;

constexpr char kFontFileName[] = "chrset.cpr";
constexpr int kFontSheetRows = 96;
constexpr int kFontBandRows = 32;
constexpr int kFontCellsPerRow = 40;

// The shape of the last LoadFont.
extern ShapeHandle FontHandle;

// Loads "chrset.cpr" and grabs its sheet as a new shape (FontHandle).
void LoadFont();

// Text: every byte is a glyph cell, 8 pixels on; past x 312 the line wraps
// to x 0, eight rows lower.
void DrawText(const char* text, int x, int y16, ColourSet set);
void XorText(const char* text, int x, int y16, ColourSet set);
void XorChar(int8_t code, int x, int y16, ColourSet set);

// Top-left pixel of the cell of `code` in band `set` of the sheet.
constexpr int FontCellX(int8_t code) {
  return (code % kFontCellsPerRow) * 8;
}
constexpr int FontCellY(int8_t code, ColourSet set) {
  return (code / kFontCellsPerRow) * 8 + kFontBandRows * set;
}

}  // namespace launcher::gfx
