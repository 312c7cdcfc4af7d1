// Hooks for the virtual PC's own tests and probes; no program calls them.
#pragma once

#include <cstdint>

namespace vpc::internal {

// Tests only: back to the state before Start (headless, virtual clock at 0,
// text mode, empty keyboard, no key script, no window).
void ResetForTest();
// Tests only: frames the window has presented, and when (core clock) the
// last one was.
uint64_t WindowPresents();
uint64_t WindowLastPresentMicros();

}  // namespace vpc::internal
