// The launcher's pace: a flag raised by every timer tick (18.2 a second) and
// the waits counted in those ticks.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/clock.h"

namespace launcher {

// Set to 1 by every tick while the handler is installed, reset by WaitTicks.
extern std::atomic<std::uint16_t> TickFlag;

// Hooks the user timer tick, keeping the vector that was there before.
// Installing twice keeps the first saved vector.
void InstallTickHandler();
// Puts the saved vector back. Restoring twice restores once.
void RestoreTickHandler();
bool TickHandlerInstalled();
// The vector saved by InstallTickHandler (valid while installed).
vpc::TickHandler PreviousTickHandler();

// Returns on the n-th tick after the call; at once when n is 0 or less or the
// handler is not installed. Halts between polls instead of spinning.
void WaitTicks(std::int16_t n);
// The same, but `cut` is asked between ticks and ends the wait early: true
// when it did.
bool WaitTicksUnless(std::int16_t n, bool (*cut)());

}  // namespace launcher
