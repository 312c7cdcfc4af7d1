// Waits measured on the time of day, as the games pause: they end on time
// also across midnight, and nothing is drawn or read meanwhile.
#pragma once

namespace gamekit {

void WaitSeconds(double seconds);
void Pause();       // 2 seconds
void ShortPause();  // 0.02 seconds

}  // namespace gamekit
