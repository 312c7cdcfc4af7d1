// A tiny program on the virtual PC for the tests that need a real process.
// The first argument names what it does.
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/core/layers.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/testing.h"
#include "platform/video.h"

namespace {

// Prints every key it takes until Esc.
int Keys() {
  for (;;) {
    vpc::Key key = vpc::ReadKey();
    std::printf("%u %u %u\n", key.code, key.scan, vpc::Millis());
    std::fflush(stdout);
    if (key.code == 27) return 0;
  }
}

// In a window: says when it is ready for keys, then prints them until Esc.
int WindowKeys() {
  while (vpc::internal::WindowPresents() < 1) vpc::Halt();
  std::printf("ready\n");
  std::fflush(stdout);
  return Keys();
}

// In a window: the whole picture in colour 3, then as WindowKeys.
int WindowPicture() {
  vpc::SetVideoMode(vpc::kModeGraphics);
  vpc::SelectPaletteId(1);
  std::memset(vpc::VideoMemory(), 0xFF, vpc::kVideoMemorySize);
  return WindowKeys();
}

// Polls as a program's waiting loop does, taking keys as they come.
int Poll() {
  for (;;) {
    vpc::Key key;
    if (vpc::TryReadKey(&key)) {
      std::printf("%u %u %u\n", key.code, key.scan, vpc::Millis());
      std::fflush(stdout);
      if (key.code == 27) return 0;
    }
    vpc::Halt();
  }
}

// Mode 4, the font in rows, then the program ends.
int Font() {
  vpc::SetVideoMode(vpc::kModeGraphics);
  vpc::SelectPaletteId(0);
  for (int code = 32; code < 127; ++code) {
    char c = static_cast<char>(code);
    vpc::ConsoleWrite(std::string_view(&c, 1));
  }
  vpc::ConsoleWrite("\nThe quick brown fox jumps over the lazy dog. 0123456789");
  vpc::ConsoleWrite("\nTHE QUICK BROWN FOX JUMPS OVER THE LAZY DOG!?");
  vpc::ConsoleWrite("\nEnter Your First Name: Zoe, 'quiz' {jam} [gift] (hey) ~ | $5 & 7%\n");
  vpc::Exit(0);
}

// A prompt in text mode that waits for one key.
int Prompt() {
  vpc::ConsoleWrite("Press a key: ");
  vpc::ReadCharNoEcho();
  return 0;
}

// Reads a line and prints it back between brackets.
int Line() {
  vpc::ConsoleWrite("Name: ");
  std::string line = vpc::ReadLine(10);
  std::printf("[%s]\n", line.c_str());
  return 0;
}

// Waits at Halt until a signal ends it.
int Idle() {
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) vpc::Halt();
}

// How late the machine wakes a sleeping thread, measured on a thread of its
// own from construction to Stop(): what a busy machine gives the program.
class LatenessSampler {
 public:
  LatenessSampler()
      : thread_([this] {
          while (measuring_) {
            const auto before = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const auto late =
                std::chrono::steady_clock::now() - before - std::chrono::milliseconds(5);
            worst_us_ = std::max<long long>(
                worst_us_, std::chrono::duration_cast<std::chrono::microseconds>(late).count());
          }
        }) {}
  long long Stop() {
    measuring_ = false;
    if (thread_.joinable()) thread_.join();
    return worst_us_;
  }
  ~LatenessSampler() { Stop(); }

 private:
  std::atomic<bool> measuring_{true};
  std::atomic<long long> worst_us_{0};
  std::thread thread_;
};

// Opens the window, draws, and measures how long a write takes to show.
// The longest time without a tick, as the tick handler sees it, from
// g_last_tick_us on.
uint64_t g_last_tick_us = 0;
uint64_t g_longest_tick_gap_us = 0;
void TimeTicks() {
  const uint64_t now = vpc::Micros();
  g_longest_tick_gap_us = std::max(g_longest_tick_gap_us, now - g_last_tick_us);
  g_last_tick_us = now;
}

int Window() {
  vpc::SetVideoMode(vpc::kModeGraphics);
  vpc::SelectPaletteId(0);
  vpc::ConsoleWrite("Word Skills");
  // The first frames of a new window are slow; measure after them.
  while (vpc::internal::WindowPresents() < 2) vpc::Halt();
  double worst_ms = 0;
  double total_ms = 0;
  constexpr int kWrites = 20;
  for (int i = 0; i < kWrites; ++i) {
    vpc::DelayMicros(7000);  // somewhere inside a frame
    uint64_t before = vpc::internal::WindowPresents();
    vpc::VideoMemory()[4000 + i] = 0xFF;
    uint64_t written_us = vpc::Micros();
    while (vpc::internal::WindowPresents() == before) vpc::Halt();
    double ms = (vpc::internal::WindowLastPresentMicros() - written_us) / 1000.0;
    total_ms += ms;
    if (std::getenv("VPC_PROBE_VERBOSE")) std::printf("%.2f\n", ms);
    if (ms > worst_ms) worst_ms = ms;
  }
  std::printf("presents %llu latency mean %.2f ms worst %.2f ms\n",
              static_cast<unsigned long long>(vpc::internal::WindowPresents()), total_ms / kWrites,
              worst_ms);
  // Short waits add up without drift.
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 1000; ++i) vpc::DelayMicros(100);
  auto took = std::chrono::steady_clock::now() - start;
  std::printf(
      "delays %lld us\n",
      static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(took).count()));
  // A long delay over a still screen (a tone, say) still lets every tick
  // in on time, as the PC's timer interrupt would.
  // Meanwhile a thread of its own measures how late the machine wakes a
  // sleeper: on a busy machine a tick can come that much late too.
  vpc::TickHandler previous = vpc::GetTickVector();
  vpc::SetTickVector(TimeTicks);
  LatenessSampler sampler;
  g_last_tick_us = vpc::Micros();
  vpc::DelayMicros(400000);
  g_longest_tick_gap_us = std::max(g_longest_tick_gap_us, vpc::Micros() - g_last_tick_us);
  const long long worst_late_us = sampler.Stop();
  vpc::SetTickVector(previous);
  std::printf("longest tick gap %llu us, wake-ups up to %lld us late\n",
              static_cast<unsigned long long>(g_longest_tick_gap_us), worst_late_us);
  return 0;
}

long MainThreadWakeups() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nvcsw;  // each sleep that ended is one
}

uint64_t g_ticks_seen = 0;
void CountTick() {
  ++g_ticks_seen;
}

// Wake-ups of the program's thread waiting for a key with a quiet tick
// handler (the key comes from the script, at least three seconds later),
// the ticks the handler has seen since the start when it wakes; a blink every 7 ticks for two
// seconds; and a dissolve (8,000 steps of 125 us, each changing the picture).
int Wakeups() {
  vpc::SetQuietTickVector(CountTick);  // before the first tick runs
  vpc::SetVideoMode(vpc::kModeGraphics);
  vpc::SelectPaletteId(0);
  while (vpc::internal::WindowPresents() < 2) vpc::Halt();
  uint64_t from = vpc::Micros();
  LatenessSampler sampler;
  long before = MainThreadWakeups();
  vpc::ReadKey();
  long woke = MainThreadWakeups() - before;
  uint64_t now = vpc::Micros();
  const uint64_t ticks_seen = g_ticks_seen;
  std::printf(
      "key wait wakeups %ld in %llu us, ticks %llu at %llu us, wake-ups up to %lld us late\n", woke,
      static_cast<unsigned long long>(now - from), static_cast<unsigned long long>(ticks_seen),
      static_cast<unsigned long long>(now), sampler.Stop());
  from = vpc::Micros();
  before = MainThreadWakeups();
  uint64_t presents = vpc::internal::WindowPresents();
  int changes = 0;
  for (; vpc::Micros() < from + 2000000; ++changes) {
    vpc::VideoMemory()[0] ^= 0xFF;
    vpc::HaltForTicks(7);
  }
  std::printf("blink wakeups %ld in %llu us, %d changes, %llu frames\n",
              MainThreadWakeups() - before, static_cast<unsigned long long>(vpc::Micros() - from),
              changes, static_cast<unsigned long long>(vpc::internal::WindowPresents() - presents));
  vpc::SetTickVector(nullptr);
  from = vpc::Micros();
  before = MainThreadWakeups();
  presents = vpc::internal::WindowPresents();
  uint8_t* memory = vpc::VideoMemory();
  for (int step = 0; step < 8000; ++step) {
    memory[(step * 7919) % 16000] ^= 0xFF;
    vpc::DelayMicros(125);
  }
  std::printf("dissolve wakeups %ld in %llu us, %llu frames\n", MainThreadWakeups() - before,
              static_cast<unsigned long long>(vpc::Micros() - from),
              static_cast<unsigned long long>(vpc::internal::WindowPresents() - presents));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  vpc::Start(argc, argv);
  std::string what = argc > 1 ? argv[1] : "";
  if (what == "keys") return Keys();
  if (what == "poll") return Poll();
  if (what == "font") return Font();
  if (what == "prompt") return Prompt();
  if (what == "line") return Line();
  if (what == "idle") return Idle();
  if (what == "window") return Window();
  if (what == "wakeups") return Wakeups();
  if (what == "window-keys") return WindowKeys();
  if (what == "window-picture") return WindowPicture();
  std::fprintf(stderr, "vpc_probe: unknown command\n");
  return 64;
}
