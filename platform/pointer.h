// The pointer: the mouse's left button, or a finger on a touch screen. A
// click (or tap) comes through the keyboard buffer like a key, in its turn
// behind the keys before it: character code 0, scan code kScanClick, and
// the place it was made in the picture's own pixels, 0-319 across and 0-199
// down in either video mode, whatever the window's size. A prompt that
// takes any key takes a click too; one that looks for certain keys finds
// none in it.
#pragma once

#include "platform/keyboard.h"

namespace vpc {

constexpr int kPointerWidth = 320;
constexpr int kPointerHeight = 200;

inline bool IsClick(const Key& key) {
  return key.code == 0 && key.scan == kScanClick;
}

// True once the person has clicked or tapped, in this program or in the one
// before it, and always on a touch screen. Screens draw their buttons only
// then, so that they look as they always have to a player of the keyboard.
bool PointerInUse();

}  // namespace vpc
