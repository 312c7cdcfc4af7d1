// The font sheet of "chrset.cpr", drawn from the virtual PC's own 8 x 8 font.
#pragma once

#include "launcher/gfx/screen.h"

namespace cprtool {

// The glyph colour of each band on colour 0 cells. Band 0 is exclusive-ored
// onto the yellow inside of the speech balloons (3 XOR 3 gives black
// letters); band 2 onto the certificate on screen, and copied opaque onto
// the paper version, where colour 0 prints nothing and 3 both dots; band 1
// is spare, in green.
constexpr int kBandGlyphColour[3] = {3, 1, 3};
constexpr int kFontCodes = 128;

// Draws the three bands into a picture (PictureBuffer layout) whose other
// bytes it leaves alone; the caller starts from a cleared picture.
void DrawFontSheet(launcher::gfx::PictureBuffer picture);

}  // namespace cprtool
