// The continue prompt: the key banner "Push SPACE bar or Esc" across the
// bottom of the screen (drawn once from its strings, then put as an image),
// a three-note tune, and a wait for SPACE (go on) or Esc (the game ends).
// Callers clear the strip (pixel rows 177-199) afterwards. With the
// pointer, a click on a key cap is that key; on a page of instructions a
// click anywhere else is SPACE.
#pragma once

#include <cstdint>

#include "gamekit/buttons.h"
#include "platform/video_memory.h"

namespace gamekit {

constexpr int kKeyBannerWords = 922;
extern uint16_t KeyBannerImage[kKeyBannerWords];
extern bool KeyBannerDrawn;
// The outlines the banner's strings draw: the space bar's key cap and Esc's.
constexpr Area kSpaceCap = {0, 177, 223, 199};
constexpr Area kEscCap = {280, 177, 315, 199};

void ContinuePrompt(bool anywhere_turns_page = false);
void DrawKeyBanner();  // the 22 banner strings, as the first prompt draws them

}  // namespace gamekit
