/*
 * Supplies the clock that the sound and speech code reads, either a counter moved by the tests or
 * the steady clock. One flag picks the source for Micros, and Millis and DelayMicros follow it.
 * The state is global and outlasts a test, so each test chooses its clock first. DelayMicros pumps
 * the sound after time has moved, so that the pump sees the new time.
 */
#include "platform/sound/tests/test_clock.h"

#include <chrono>
#include <thread>

#include "platform/clock.h"
#include "platform/core/core.h"
#include "platform/core/layers.h"

namespace {

bool g_real = false;
uint64_t g_virtual_us = 0;
std::chrono::steady_clock::time_point g_real_start;

}  // namespace

namespace sound_test {

void UseVirtualClock() {
  g_real = false;
  g_virtual_us = 0;
}

void UseRealClock() {
  g_real = true;
  g_real_start = std::chrono::steady_clock::now();
}

void AdvanceMicros(uint64_t us) {
  g_virtual_us += us;
}

}  // namespace sound_test

namespace vpc {

namespace internal {
void EndIfStopped() {}  // no signals in these tests
}  // namespace internal

uint64_t Micros() {
  if (!g_real) return g_virtual_us;
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::steady_clock::now() - g_real_start)
                                   .count());
}

// Wraps after 2^32 ms, unlike Micros, which keeps 64 bits.
uint32_t Millis() {
  return static_cast<uint32_t>(Micros() / 1000);
}

void DelayMicros(uint64_t us) {
  if (g_real) {
    std::this_thread::sleep_until(g_real_start + std::chrono::microseconds(Micros() + us));
  } else {
    g_virtual_us += us;
  }
  internal::SoundPump();
}

// Its delays never run ahead of the clock.
void core::CatchUpWithDelays() {}

}  // namespace vpc
