// The clock the speaker reads, as the tests drive it: virtual (advanced by
// DelayMicros, which pumps the sound as the machine does) or real.
#pragma once

#include <cstdint>

namespace sound_test {

void UseVirtualClock();           // back to 0 us
void UseRealClock();              // microseconds since this call, waits sleep
void AdvanceMicros(uint64_t us);  // the virtual clock alone, no pump

}  // namespace sound_test
