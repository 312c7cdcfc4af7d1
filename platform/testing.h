// Hooks for the virtual PC's own tests and probes; no program calls them.
#pragma once

#include <cstdint>

#include "platform/keyboard.h"

namespace vpc::internal {

// Tests only: back to the state before Start (headless, virtual clock at 0,
// text mode, empty keyboard, no key script, no window).
void ResetForTest();
// Tests only: frames the window has presented, and when (core clock) the
// last one was.
uint64_t WindowPresents();
uint64_t WindowLastPresentMicros();
// Tests only: a key as if typed on the real keyboard (false when the buffer
// is full).
bool PushRealKey(Key key);
// Tests only: the time limit of the print system's commands (lpstat, lp);
// 0 puts back the usual one.
void SetPrintCommandLimitForTest(int limit_ms);

}  // namespace vpc::internal
