// Time: the program's millisecond clock, the time of day, the 18.2065 Hz
// timer tick and precise waits. Headless, all of it runs on virtual time.
#pragma once

#include <cstdint>

namespace vpc {

constexpr double kPitClock_hz = 1193180.0;
constexpr double kTick_hz = kPitClock_hz / 65536.0;  // 18.2065 ticks a second

// Milliseconds since the program started.
uint32_t Millis();
// Microseconds since the program started.
uint64_t Micros();

// Seconds since midnight, in hundredths, as a PC's time-of-day clock.
double TimeOfDaySeconds();
// Seconds from `earlier` to `later`, both TimeOfDaySeconds() values, also
// when midnight lies between them.
double SecondsElapsed(double earlier, double later);

// The user timer tick (INT 1Ch): the vector the tick source calls 18.2065
// times a second. Get and set it as DOS functions 35h and 25h do; the
// initial vector does nothing. Ticks are delivered between the program's
// steps, whenever it is inside the platform (Halt, waits, key polls).
using TickHandler = void (*)();
TickHandler GetTickVector();
void SetTickVector(TickHandler handler);
// Sets the vector to a handler whose work nothing sees until the program
// next looks at what the handler keeps (a flag its tick waits poll): it
// draws nothing and sounds nothing. While the program then waits for a key
// (HaltForKey) or for ticks (HaltForTicks), the machine need not wake for
// each tick: the ticks that passed run when it wakes, each in order, before
// the program looks at anything. The initial vector is quiet too.
void SetQuietTickVector(TickHandler handler);
// Whether the vector now set is quiet (a handler that passes ticks on to
// the one before it is quiet only if that one is).
bool TickVectorQuiet();

// Waits `us` microseconds of the program's clock: sleeps in a window (short
// waits are summed up and slept together), advances the virtual clock
// headless. Ticks, window events and frames go on meanwhile. The busy
// delays of the programs go through here.
void DelayMicros(uint64_t us);

}  // namespace vpc
