// The measurement mode: counts what the core reports and writes one plain
// text block at exit. Kept cheap (a 16 KB copy per frame) so that it does
// not distort the processor use it measures.
#include "platform/stats/stats.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/clock.h"
#include "platform/core/layers.h"
#include "platform/machine.h"
#include "platform/testing.h"
#include "platform/video.h"

namespace vpc::stats {

namespace {

constexpr int kMaxPendingKeys = 32;
constexpr int kMaxLatencies = 8192;

struct PendingKey {
  uint64_t at_us = 0;           // core clock
  uint64_t first_frame_us = 0;  // first frame after it, 0 while none
  uint8_t baseline[kVideoMemorySize];
  uint64_t baseline_generation = 0;
};

using Steady = std::chrono::steady_clock;

// Taken when the program is loaded: wall time and the first frame count
// from here.
const Steady::time_point g_process_start = Steady::now();

bool g_enabled = false;
std::string g_path;

uint64_t g_frames = 0;
double g_first_frame_ms = -1;
double g_first_frame_cpu_ms = -1;  // processor time used by then
double g_first_change_ms = -1;
int64_t g_first_frame_unix_ns = 0;
uint8_t g_shown[kVideoMemorySize];  // the last frame presented
uint64_t g_shown_generation = 0;

PendingKey g_pending[kMaxPendingKeys];
int g_pending_count = 0;
int g_keys = 0;
int g_keys_dropped = 0;  // more keys waiting at once than the table holds
int g_unchanged = 0;
int g_without_frame = 0;
uint32_t g_latencies_us[kMaxLatencies];
int g_latency_count = 0;

uint64_t g_ticks = 0;
uint64_t g_last_tick_us = 0;  // core clock, as the ticks are due on it
double g_tick_late_max_us = 0;

double MillisSinceStart(Steady::time_point t) {
  return std::chrono::duration<double, std::milli>(t - g_process_start).count();
}

void Record(uint64_t latency_us) {
  if (g_latency_count < kMaxLatencies) {
    g_latencies_us[g_latency_count++] =
        static_cast<uint32_t>(std::min<uint64_t>(latency_us, UINT32_MAX));
  }
}

void DropFirstPending() {
  for (int i = 1; i < g_pending_count; ++i) {
    PendingKey& to = g_pending[i - 1];
    const PendingKey& from = g_pending[i];
    to.at_us = from.at_us;
    to.first_frame_us = from.first_frame_us;
    to.baseline_generation = from.baseline_generation;
    std::memcpy(to.baseline, from.baseline, kVideoMemorySize);
  }
  --g_pending_count;
}

// Keys whose window has run out are timed to the first frame after them.
void ExpirePending(uint64_t now_us, bool at_exit) {
  while (g_pending_count > 0) {
    const PendingKey& key = g_pending[0];
    if (!at_exit && now_us < key.at_us + kEffectWindow_us) return;
    if (key.first_frame_us != 0) {
      Record(key.first_frame_us - key.at_us);
      ++g_unchanged;
    } else {
      ++g_without_frame;
    }
    DropFirstPending();
  }
}

double Percentile(const uint32_t* sorted, int n, double fraction) {
  if (n == 0) return 0;
  // Nearest rank: the smallest value with at least `fraction` of all at or below it.
  int rank = static_cast<int>(std::ceil(fraction * n));
  return sorted[std::clamp(rank, 1, n) - 1];
}

long PeakMemoryKb() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  long kb = -1;
  while (std::fgets(line, sizeof line, status)) {
    if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
  }
  std::fclose(status);
  return kb;
}

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

std::string ProgramName() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "?";
  path[n] = '\0';
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

void Start(const char* path) {
  g_path = path ? path : "";
  g_enabled = !g_path.empty();
  g_frames = 0;
  g_first_frame_ms = -1;
  g_first_frame_cpu_ms = -1;
  g_first_change_ms = -1;
  g_first_frame_unix_ns = 0;
  std::memset(g_shown, 0, sizeof g_shown);
  g_shown_generation = 0;
  g_pending_count = 0;
  g_keys = 0;
  g_keys_dropped = 0;
  g_unchanged = 0;
  g_without_frame = 0;
  g_latency_count = 0;
  g_ticks = 0;
  g_tick_late_max_us = 0;
}

[[maybe_unused]] const bool g_started_from_environment = [] {
  Start(std::getenv("WORDSKILLS_STATS"));
  return true;
}();

}  // namespace

bool Enabled() {
  return g_enabled;
}

void OnKeyEvent() {
  if (!g_enabled) return;
  ++g_keys;
  if (g_pending_count == kMaxPendingKeys) {
    ++g_keys_dropped;
    return;
  }
  PendingKey& key = g_pending[g_pending_count++];
  key.at_us = Micros();
  key.first_frame_us = 0;
  std::memcpy(key.baseline, g_shown, kVideoMemorySize);
  key.baseline_generation = g_shown_generation;
}

void OnFramePresented(const uint8_t* memory, uint64_t generation) {
  if (!g_enabled) return;
  uint64_t now_us = Micros();
  Steady::time_point now = Steady::now();
  if (g_frames == 0) {
    g_first_frame_ms = MillisSinceStart(now);
    timespec real{};
    clock_gettime(CLOCK_REALTIME, &real);
    g_first_frame_unix_ns = static_cast<int64_t>(real.tv_sec) * 1000000000 + real.tv_nsec;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    g_first_frame_cpu_ms = (Seconds(usage.ru_utime) + Seconds(usage.ru_stime)) * 1000.0;
  } else if (g_first_change_ms < 0 && (generation != g_shown_generation ||
                                       std::memcmp(memory, g_shown, kVideoMemorySize) != 0)) {
    g_first_change_ms = MillisSinceStart(now);
  }
  ++g_frames;
  for (int i = 0; i < g_pending_count; ++i) {
    if (g_pending[i].first_frame_us == 0) g_pending[i].first_frame_us = now_us;
  }
  ExpirePending(now_us, false);
  // Every waiting key whose frame before it differs from this one is done.
  int kept = 0;
  for (int i = 0; i < g_pending_count; ++i) {
    const PendingKey& key = g_pending[i];
    bool changed = generation != key.baseline_generation ||
                   std::memcmp(memory, key.baseline, kVideoMemorySize) != 0;
    if (changed) {
      Record(now_us - key.at_us);
    } else {
      if (kept != i) {
        g_pending[kept].at_us = key.at_us;
        g_pending[kept].first_frame_us = key.first_frame_us;
        g_pending[kept].baseline_generation = key.baseline_generation;
        std::memcpy(g_pending[kept].baseline, key.baseline, kVideoMemorySize);
      }
      ++kept;
    }
  }
  g_pending_count = kept;
  std::memcpy(g_shown, memory, kVideoMemorySize);
  g_shown_generation = generation;
}

void OnTickDelivered(bool late_on_purpose) {
  if (!g_enabled) return;
  uint64_t now_us = Micros();
  ++g_ticks;
  // Tick k is due at k / 18.2065 s of the program's clock.
  double due_us = static_cast<double>(g_ticks) * 1e6 / kTick_hz;
  if (late_on_purpose) {
    g_last_tick_us = std::min(now_us, static_cast<uint64_t>(std::ceil(due_us)));
    return;
  }
  g_last_tick_us = now_us;
  double late_us = static_cast<double>(now_us) - due_us;
  g_tick_late_max_us = std::max(g_tick_late_max_us, late_us);
}

LatencySummary Latency() {
  LatencySummary summary;
  summary.keys = g_keys;
  summary.measured = g_latency_count;
  summary.unchanged = g_unchanged;
  summary.without_frame = g_without_frame;
  uint32_t sorted[kMaxLatencies];
  std::copy(g_latencies_us, g_latencies_us + g_latency_count, sorted);
  std::sort(sorted, sorted + g_latency_count);
  summary.median_us = Percentile(sorted, g_latency_count, 0.5);
  summary.p95_us = Percentile(sorted, g_latency_count, 0.95);
  summary.max_us = g_latency_count > 0 ? sorted[g_latency_count - 1] : 0;
  return summary;
}

void OnExit() {
  if (!g_enabled) return;
  g_enabled = false;  // once
  uint64_t now_us = Micros();
  double wall_s = std::chrono::duration<double>(Steady::now() - g_process_start).count();
  ExpirePending(now_us, true);
  LatencySummary latency = Latency();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  double user_s = Seconds(usage.ru_utime);
  double system_s = Seconds(usage.ru_stime);

  std::FILE* out = std::fopen(g_path.c_str(), "a");
  if (!out) {
    std::fprintf(stderr, "WORDSKILLS_STATS: cannot write %s\n", g_path.c_str());
    return;
  }
  std::fprintf(out, "program %s\n", ProgramName().c_str());
  std::fprintf(out, "pid %d\n", static_cast<int>(getpid()));
  std::fprintf(out, "clock %s\n", Headless() ? "virtual" : "real");
  std::fprintf(out, "frames_presented %llu\n", static_cast<unsigned long long>(g_frames));
  std::fprintf(out, "first_frame_ms %.1f\n", g_first_frame_ms);
  std::fprintf(out, "first_frame_cpu_ms %.1f\n", g_first_frame_cpu_ms);
  std::fprintf(out, "first_frame_unix_ns %lld\n", static_cast<long long>(g_first_frame_unix_ns));
  std::fprintf(out, "first_changed_frame_ms %.1f\n", g_first_change_ms);
  std::fprintf(out, "keys %d\n", latency.keys);
  std::fprintf(out, "keys_timed %d\n", latency.measured);
  std::fprintf(out, "keys_timed_to_next_frame %d\n", latency.unchanged);
  std::fprintf(out, "keys_without_frame %d\n", latency.without_frame);
  std::fprintf(out, "keys_not_followed %d\n", g_keys_dropped);
  std::fprintf(out, "key_to_screen_median_ms %.2f\n", latency.median_us / 1000.0);
  std::fprintf(out, "key_to_screen_p95_ms %.2f\n", latency.p95_us / 1000.0);
  std::fprintf(out, "key_to_screen_max_ms %.2f\n", latency.max_us / 1000.0);
  std::fprintf(out, "key_latencies_ms");
  for (int i = 0; i < g_latency_count; ++i) std::fprintf(out, " %.2f", g_latencies_us[i] / 1000.0);
  std::fprintf(out, "\n");
  std::fprintf(out, "cpu_user_s %.3f\n", user_s);
  std::fprintf(out, "cpu_system_s %.3f\n", system_s);
  std::fprintf(out, "wall_s %.3f\n", wall_s);
  std::fprintf(out, "cpu_percent %.2f\n", wall_s > 0 ? 100.0 * (user_s + system_s) / wall_s : 0.0);
  // Ticks against the program's clock: every tick due by the last one
  // delivered should have come (a tick due just before an exit on a signal
  // is not one lost); the rate is taken between the first and the last.
  double program_s = static_cast<double>(now_us) / 1e6;
  // (The clock gives the due times cut to whole microseconds: +1 us.)
  uint64_t expected =
      static_cast<uint64_t>(std::floor(static_cast<double>(g_last_tick_us + 1) / 1e6 * kTick_hz));
  std::fprintf(out, "program_clock_s %.3f\n", program_s);
  std::fprintf(out, "ticks_delivered %llu\n", static_cast<unsigned long long>(g_ticks));
  std::fprintf(out, "ticks_expected %llu\n", static_cast<unsigned long long>(expected));
  std::fprintf(out, "tick_drift_percent %.4f\n",
               expected > 0
                   ? 100.0 * (static_cast<double>(g_ticks) - static_cast<double>(expected)) /
                         static_cast<double>(expected)
                   : 0.0);
  // The rate over the whole run: the last tick's number over its time. A
  // tick held up at start-up (the program busy before its first wait) is
  // made up at once and does not count as drift.
  double last_s = static_cast<double>(g_last_tick_us) / 1e6;
  double rate_hz = last_s > 0 ? static_cast<double>(g_ticks) / last_s : 0.0;
  std::fprintf(out, "tick_rate_hz %.5f\n", rate_hz);
  std::fprintf(out, "tick_rate_drift_percent %.4f\n",
               rate_hz > 0 ? 100.0 * (rate_hz / kTick_hz - 1.0) : 0.0);
  std::fprintf(out, "tick_late_max_ms %.2f\n", g_tick_late_max_us / 1000.0);
  std::fprintf(out, "peak_memory_kb %ld\n", PeakMemoryKb());
  std::fprintf(out, "\n");
  // A full disk shows only here: the lines went to the buffer.
  const bool failed = std::fflush(out) != 0 || std::ferror(out) != 0;
  const int error = errno;
  if (std::fclose(out) != 0 || failed) {
    std::fprintf(stderr, "WORDSKILLS_STATS: cannot write %s: %s\n", g_path.c_str(),
                 std::strerror(failed ? error : errno));
  }
}

void ResetForTest(const char* path) {
  Start(path);
}

}  // namespace vpc::stats
