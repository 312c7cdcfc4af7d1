// The picture a host last showed, whatever the host: whether the display
// has changed since, and the next frame's pixels (the text mode's cursor
// drawn in) recorded as shown.
#pragma once

#include <cstdint>

namespace vpc::host {

// The next frame is drawn whole (a new window, a resized or uncovered one).
void ForgetShownPicture();
bool ShownPictureForgotten();
// Whether the display differs from the picture last shown.
bool ShownPictureStale();
// Renders the display into `rgb` (640 x 200 at most) and records it as
// shown; returns its width.
int RenderFrame(uint32_t* rgb);
// The frame is on screen: whole again, and the measurements are told.
void FrameShown();

}  // namespace vpc::host
