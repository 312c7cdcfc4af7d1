// The continue prompt: the key banner "Push SPACE bar or Esc" across the
// bottom of the screen (drawn once from its strings, then put as an image),
// a three-note tune, and a wait for SPACE (go on) or Esc (the game ends).
// Callers clear the strip (pixel rows 177-199) afterwards.
#pragma once

#include <cstdint>

namespace gamekit {

constexpr int kKeyBannerWords = 922;
extern uint16_t KeyBannerImage[kKeyBannerWords];
extern bool KeyBannerDrawn;

void ContinuePrompt(bool anywhere_turns_page = false);
void DrawKeyBanner();  // the 22 banner strings, as the first prompt draws them

}  // namespace gamekit
