/*
 * Draws text cell by cell from one font sheet held as a shape. LoadFont must run first, as the
 * drawing calls use the handle it leaves. The two string calls share one loop and differ only in
 * the cell routine they pass in.
 */
#include "launcher/gfx/font.h"

#include "launcher/gfx/picture_file.h"
#include "platform/console.h"
#include "platform/machine.h"

namespace launcher::gfx {

ShapeHandle FontHandle = -1;

namespace {

constexpr int kCellWidthBytes = 2;
constexpr int kCellRows = 8;
constexpr int kCellAdvance = 8;
constexpr int kLastCellX = 312;

using CellDraw = void (*)(ShapeHandle, int, int, int, int, int, int);

void DrawCells(const char* text, int x, int y, ColourSet set, CellDraw draw) {
  for (const char* p = text; *p != '\0'; ++p) {
    auto code = static_cast<int8_t>(*p);
    // The letter A, code 65, in set 2 comes from x 25 * 8 = 200 and y 1 * 8 + 64 = 72.
    draw(FontHandle, FontCellX(code), FontCellY(code, set), kCellWidthBytes, kCellRows, x, y);
    x += kCellAdvance;
    // A cell at x 312 is the last that fits the 320-pixel row.
    if (x > kLastCellX) {
      x = 0;
      y += kCellRows;
    }
  }
}

}  // namespace

void LoadFont() {
  PictureBuffer buffer = AllocPictureBuffer();
  if (buffer == nullptr) {
    vpc::ConsolePrintf("Error: LoadFont: no memory for the font picture\n");
    vpc::Exit(0);
  }
  FileBlock block;
  LoadFile(kFontFileName, &block);
  UNCOMPRESS(block, buffer);
  // Grabs the three bands of 32 rows as one shape, before the buffer is freed.
  FontHandle = INIT_SHAPE(buffer, 0, 0, kBytesPerRow, kFontSheetRows);
  FreePictureBuffer(buffer);
  FreeFileBlock(&block);
}

void DrawText(const char* text, int x, int y16, ColourSet set) {
  DrawCells(text, x, y16, set, PutShapePart);
}

void XorText(const char* text, int x, int y16, ColourSet set) {
  DrawCells(text, x, y16, set, XorShapePart);
}

void XorChar(int8_t code, int x, int y16, ColourSet set) {
  XorShapePart(FontHandle, FontCellX(code), FontCellY(code, set), kCellWidthBytes, kCellRows, x,
               y16);
}

}  // namespace launcher::gfx
