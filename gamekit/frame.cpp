// The frames around a word.
#include "gamekit/frame.h"

#include <cmath>

#include "platform/screen4.h"

namespace gamekit {

// Frames a text with two offset boxes in whatever FrameColour holds at the call.
int FrameColour = 1;

void FrameText(int row, int column, int length) {
  const int x0 = 8 * column - 14;
  const int y0 = 8 * row + 1;
  const double w = (length + 1) * 8.4;
  // The second box is a pixel narrower at each side, but taller above and below.
  for (int v = 1; v <= 2; ++v) {
    vpc::screen4::Box(x0 + v, y0 + v, static_cast<int>(std::lround(x0 - v + w)), y0 - v - 11,
                      FrameColour);
  }
}

}  // namespace gamekit
