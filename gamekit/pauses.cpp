// The pauses, on the time-of-day clock.
#include "gamekit/pauses.h"

#include "platform/clock.h"
#include "platform/machine.h"

namespace gamekit {

namespace {
constexpr double kPause_s = 2.0;
constexpr double kShortPause_s = 0.02;
}  // namespace

// Reads the clock again after each halt, so a wait may run over by the length of one halt but does
// not end short.
void WaitSeconds(double seconds) {
  const double start = vpc::TimeOfDaySeconds();
  while (vpc::SecondsElapsed(start, vpc::TimeOfDaySeconds()) < seconds) vpc::Halt();
}

void Pause() {
  WaitSeconds(kPause_s);
}
void ShortPause() {
  WaitSeconds(kShortPause_s);
}

}  // namespace gamekit
