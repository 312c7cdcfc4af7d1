// The program's clock: virtual headless, the monotonic clock in a window;
// the 18.2065 Hz tick source and the waits built on it.
#include "platform/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/core/core.h"
#include "platform/core/layers.h"
#include "platform/host/host.h"
#include "platform/machine.h"
#include "platform/stats/stats.h"

namespace vpc {

namespace {

constexpr uint64_t kMicrosPerSecond = 1000000;
constexpr uint32_t kSecondsPerDay = 86400;
// A window program that was held up for longer than this gets only this many
// ticks at once: a suspended process should not flood its handler.
constexpr uint64_t kMaxTickCatchUp = 19;
// A wait that starts this long after the last one ended starts a new run,
// and so does one after a Halt: only the program's own steps between short
// waits are made up for.
constexpr uint64_t kDelayRunGap_us = 5000;

void NoTickHandler() {}

uint64_t g_virtual_us = 0;
uint32_t g_start_time_of_day_s = 9 * 3600;
std::chrono::steady_clock::time_point g_real_start;
uint64_t g_ticks_done = 0;
TickHandler g_tick_vector = NoTickHandler;
bool g_tick_vector_quiet = true;  // nothing sees the handler's work until the program looks
bool g_in_tick = false;
// Ticks that come due while this is set were slept through on purpose: they
// all run when the program wakes (none given up), and none counts as late.
bool g_sleeping_through_ticks = false;
uint64_t g_delay_deadline_us = 0;

// The time of tick number k (the first tick is k = 1), in microseconds:
// k * 65536 / 1193180 s, split so that it cannot overflow in any run.
uint64_t TickTimeMicros(uint64_t k) {
  constexpr uint64_t kPit = static_cast<uint64_t>(kPitClock_hz);
  constexpr uint64_t kTickNumerator = 65536 * kMicrosPerSecond;
  return (k / kPit) * kTickNumerator + (k % kPit) * kTickNumerator / kPit;
}

void RunTick(bool late_on_purpose = false) {
  TickHandler handler = g_tick_vector;
  g_in_tick = true;
  handler();
  stats::OnTickDelivered(late_on_purpose);
  g_in_tick = false;
}

}  // namespace

namespace core {

void ClockReset(uint32_t start_time_of_day_s) {
  g_virtual_us = 0;
  g_start_time_of_day_s = start_time_of_day_s;
  g_real_start = std::chrono::steady_clock::now();
  g_ticks_done = 0;
  g_tick_vector = NoTickHandler;
  g_tick_vector_quiet = true;
  g_in_tick = false;
  g_sleeping_through_ticks = false;
  g_delay_deadline_us = 0;
}

uint64_t NextTickMicros() {
  return TickTimeMicros(g_ticks_done + 1);
}

uint64_t TicksDone() {
  return g_ticks_done;
}

uint64_t TickDueMicros(uint64_t tick) {
  return TickTimeMicros(tick);
}

void SleepThroughTicks() {
  g_sleeping_through_ticks = true;
}

void DeliverTicks() {
  if (g_in_tick) return;
  uint64_t now = Micros();
  uint64_t due = 0;
  while (TickTimeMicros(g_ticks_done + due + 1) <= now) ++due;
  const bool slept = g_sleeping_through_ticks;
  g_sleeping_through_ticks = false;
  if (due == 0) return;
  if (!Headless() && !slept && due > kMaxTickCatchUp) {
    g_ticks_done += due - kMaxTickCatchUp;
    due = kMaxTickCatchUp;
  }
  for (uint64_t i = 0; i < due; ++i) {
    ++g_ticks_done;
    RunTick(slept);
  }
}

void AdvanceVirtualTo(uint64_t us) {
  while (!g_in_tick && NextTickMicros() <= us) {
    ExitIfSignalled();  // a long wait must not outlast SIGTERM
    if (g_virtual_us < NextTickMicros()) g_virtual_us = NextTickMicros();
    ++g_ticks_done;
    RunTick();
  }
  if (g_virtual_us < us) g_virtual_us = us;
}

}  // namespace core

uint64_t Micros() {
  if (Headless()) return g_virtual_us;
  auto elapsed = std::chrono::steady_clock::now() - g_real_start;
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
}
uint32_t Millis() {
  return static_cast<uint32_t>(Micros() / 1000);
}

double TimeOfDaySeconds() {
  uint64_t hundredths = 0;
  if (Headless()) {
    hundredths = static_cast<uint64_t>(g_start_time_of_day_s) * 100 + g_virtual_us / 10000;
  } else {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    hundredths =
        static_cast<uint64_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 100 +
        static_cast<uint64_t>(now.tv_nsec / 10000000);
  }
  hundredths %= static_cast<uint64_t>(kSecondsPerDay) * 100;
  return static_cast<double>(hundredths) / 100.0;
}

double SecondsElapsed(double earlier, double later) {
  double elapsed = later - earlier;
  if (elapsed < 0) elapsed += kSecondsPerDay;
  return elapsed;
}

TickHandler GetTickVector() {
  return g_tick_vector;
}

void SetTickVector(TickHandler handler) {
  g_tick_vector = handler ? handler : NoTickHandler;
  g_tick_vector_quiet = g_tick_vector == NoTickHandler;
}

bool TickVectorQuiet() {
  return g_tick_vector_quiet;
}

void SetQuietTickVector(TickHandler handler) {
  SetTickVector(handler);
  g_tick_vector_quiet = true;
}

namespace core {
void EndDelayRun() {
  g_delay_deadline_us = 0;
}
uint64_t DelayDeadlineMicros() {
  return g_delay_deadline_us;
}

void CatchUpWithDelays() {
  static bool catching_up = false;
  if (Headless() || catching_up) return;
  catching_up = true;
  while (g_delay_deadline_us > Micros()) {
    core::WindowWaitUntil(g_delay_deadline_us);
    core::Pump();
  }
  catching_up = false;
}
}  // namespace core

// In a window a run of busy delays (a dissolve's 8,000 steps, a tone's
// length) keeps its own deadline, the time the program would be at on the
// PC. Nothing the program does is seen before the next frame or sees a tick
// before it comes, so it may run ahead of the clock up to the first of
// them, and sleeps only there: one wake-up per frame or tick, not one per
// millisecond. What is heard is kept to the deadline by the speaker
// (CatchUpWithDelays).
void DelayMicros(uint64_t us) {
  if (Headless()) {
    core::AdvanceVirtualTo(g_virtual_us + us);
    core::Pump();
    return;
  }
  uint64_t now = Micros();
  if (g_delay_deadline_us + kDelayRunGap_us < now) g_delay_deadline_us = now;
  g_delay_deadline_us += us;
  core::Pump();
  for (;;) {
    // The PC's timer interrupt comes in the middle of a delay: a tone must
    // not hold back the tick handler.
    uint64_t horizon = std::min(core::NextTickMicros(), core::WindowNextFrameMicros());
    if (g_delay_deadline_us < horizon) return;
    core::WindowWaitUntil(horizon);
    core::Pump();
  }
}

}  // namespace vpc
