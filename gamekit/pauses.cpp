// The pauses, on the time-of-day clock.
#include "gamekit/pauses.h"

#include "platform/clock.h"
#include "platform/machine.h"

namespace gamekit {

namespace {
constexpr double kPauseSeconds = 2.0;
constexpr double kShortPauseSeconds = 0.02;
}  // namespace

void WaitSeconds(double seconds) {
  const double start = vpc::TimeOfDaySeconds();
  while (vpc::SecondsElapsed(start, vpc::TimeOfDaySeconds()) < seconds) vpc::Halt();
}

void Pause() {
  WaitSeconds(kPauseSeconds);
}
void ShortPause() {
  WaitSeconds(kShortPauseSeconds);
}

}  // namespace gamekit
