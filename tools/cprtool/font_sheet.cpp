/*
 * Copies each glyph of the 8 x 8 font into three bands of a picture, one pixel at a time, with the
 * place taken from the launcher's font cell functions and the colour from the band.
 */
#include "tools/cprtool/font_sheet.h"

#include "launcher/gfx/font.h"
#include "platform/core/font8x8.h"
#include "tools/cprtool/picture_io.h"

namespace cprtool {

void DrawFontSheet(launcher::gfx::PictureBuffer picture) {
  for (int band = 0; band < 3; ++band) {
    for (int code = 0; code < kFontCodes; ++code) {
      auto c = static_cast<int8_t>(code);
      int left = launcher::gfx::FontCellX(c);
      int top = launcher::gfx::FontCellY(c, band);
      const uint8_t* glyph = vpc::Glyph(static_cast<uint8_t>(code));
      for (int gy = 0; gy < 8; ++gy) {
        for (int gx = 0; gx < 8; ++gx) {
          // Bit 7 is the leftmost pixel: gx 0 shifts by 7, gx 7 by 0.
          bool set = (glyph[gy] >> (7 - gx)) & 1;
          SetPixel(picture, left + gx, top + gy, set ? kBandGlyphColour[band] : 0);
        }
      }
    }
  }
}

}  // namespace cprtool
