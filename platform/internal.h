// Seams between the parts of the virtual PC. Nothing outside platform/
// includes this.
#pragma once

#include <cstdint>

namespace vpc::internal {

// Sound (speaker.cpp and the audio back end).
void SoundStart(bool headless);  // at Start: open audio in a window
void SoundPump();                // whenever the core runs: start due notes
void SoundStop();                // at Exit: silence and close
bool SoundEnabled();
void SetSoundEnabled(bool on);  // F12; kept for the next program

// Printer (printer.cpp).
void PrinterStop();  // at Exit: flush and close the destination

// The core's clock, for the other parts (virtual headless).
uint64_t NowMicros();

// Tests only: back to the state before Start (headless, virtual clock at 0,
// text mode, empty keyboard, no key script, no window).
void ResetForTest();
// Tests only: frames the window has presented, and when (core clock) the
// last one was.
uint64_t WindowPresents();
uint64_t WindowLastPresentMicros();

}  // namespace vpc::internal
