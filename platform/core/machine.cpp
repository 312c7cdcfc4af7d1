// Start-up from the WORDSKILLS_* settings, the halt of polling loops, the
// pump that every wait runs, and the one orderly way out.
#include "platform/machine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/core/core.h"
#include "platform/core/layers.h"
#include "platform/host/audio.h"
#include "platform/host/host.h"
#include "platform/stats/stats.h"
#include "platform/testing.h"

namespace vpc {

namespace {

constexpr int kStatusBadEnvironment = 2;
constexpr int kStatusInterrupted = 130;
constexpr uint32_t kDefaultClockStart = 9 * 3600;

volatile std::sig_atomic_t g_signalled = 0;
// A signal writes a byte here, so that a wait on the window's input ends at
// once whichever thread took the signal (it may come just before the wait).
int g_wake_pipe[2] = {-1, -1};
// WORDSKILLS_WAKE_EVERY_TICK=yes: the machine wakes for every tick even
// where nothing can see it, as before it could sleep through them (for
// comparing runs).
bool g_wake_every_tick = false;
bool g_started = false;
bool g_headless = true;
bool g_shut_down = false;
bool g_exit_called = false;
bool g_stopped_during_end = false;  // a stop came while the end waited on a printer
bool g_at_exit_registered = false;
ExitHook g_exit_hook = nullptr;
std::string g_shot_at_exit;

void OnSignal(int) {
  g_signalled = 1;
  if (g_wake_pipe[1] >= 0) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] ssize_t written = write(g_wake_pipe[1], &byte, 1);
    errno = saved;
  }
}

void OpenWakePipe() {
  if (g_wake_pipe[0] >= 0) return;
  if (pipe2(g_wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_wake_pipe[0] = g_wake_pipe[1] = -1;
}

// A write into a pipe whose reader has gone fails with EPIPE instead of
// ending the program (a handler, unlike SIG_IGN, is not inherited by the
// commands the programs start).
void OnBrokenPipe(int) {}

[[noreturn]] void RefuseStart(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::exit(kStatusBadEnvironment);
}

const char* Setting(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

bool ParseClockStart(const char* text, uint32_t* seconds) {
  if (std::strlen(text) != 8 || text[2] != ':' || text[5] != ':') return false;
  int parts[3];
  for (int i = 0; i < 3; ++i) {
    char high = text[i * 3];
    char low = text[i * 3 + 1];
    if (high < '0' || high > '9' || low < '0' || low > '9') return false;
    parts[i] = (high - '0') * 10 + (low - '0');
  }
  if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return false;
  *seconds = static_cast<uint32_t>(parts[0] * 3600 + parts[1] * 60 + parts[2]);
  return true;
}

// Everything that must happen on every end, once.
void ShutDown() {
  if (g_shut_down || !g_started) return;
  g_shut_down = true;
  if (g_exit_hook) g_exit_hook();
  internal::SpeechStop();
  internal::SoundStop();
  internal::PrinterStop();
  core::ScriptWritePos();
  if (!g_shot_at_exit.empty()) {
    std::string error;
    if (!core::WriteShot(g_shot_at_exit, &error)) std::fprintf(stderr, "%s\n", error.c_str());
  }
  core::WindowClose();
  stats::OnExit();
  std::fflush(nullptr);
  // A return from main is already on its way out with its own status.
  if (g_stopped_during_end && !g_exit_called) std::_Exit(kStatusInterrupted);
}

void InstallSignalHandlers() {
  OpenWakePipe();
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a blocking open, read or write returns at the signal
  // (EINTR) and the program ends with 130 instead of waiting on.
  sigaction(SIGHUP, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  action.sa_handler = OnBrokenPipe;
  sigaction(SIGPIPE, &action, nullptr);
}

}  // namespace

void Start(int /*argc*/, char** /*argv*/) {
  if (g_started) return;
  bool headless = false;
  if (const char* video = Setting("WORDSKILLS_VIDEO")) {
    if (std::strcmp(video, "headless") == 0) {
      headless = true;
    } else if (std::strcmp(video, "window") != 0) {
      RefuseStart(std::string("WORDSKILLS_VIDEO must be window or headless, not \"") + video +
                  "\"");
    }
  }
  uint32_t clock_start = kDefaultClockStart;
  if (const char* start = Setting("WORDSKILLS_CLOCK_START")) {
    if (!ParseClockStart(start, &clock_start)) {
      RefuseStart(std::string("WORDSKILLS_CLOCK_START must be HH:MM:SS, not \"") + start + "\"");
    }
  }
  // How the window starts (the driver's --fullscreen, --window, --mute).
  for (const char* name :
       {"WORDSKILLS_FULLSCREEN", "WORDSKILLS_MUTE", "WORDSKILLS_WAKE_EVERY_TICK"}) {
    const char* value = Setting(name);
    if (value && std::strcmp(value, "yes") != 0 && std::strcmp(value, "no") != 0) {
      RefuseStart(std::string(name) + " must be yes or no, not \"" + value + "\"");
    }
  }
  bool voice = true;
  if (const char* value = Setting("WORDSKILLS_VOICE")) {
    if (std::strcmp(value, "on") != 0 && std::strcmp(value, "off") != 0) {
      RefuseStart(std::string("WORDSKILLS_VOICE must be on or off, not \"") + value + "\"");
    }
    voice = std::strcmp(value, "on") == 0;
  }
  std::string shots;
  if (const char* folder = Setting("WORDSKILLS_SHOTS")) {
    struct stat info {};
    if (stat(folder, &info) != 0 || !S_ISDIR(info.st_mode)) {
      RefuseStart(std::string("WORDSKILLS_SHOTS: no such folder: ") + folder);
    }
    shots = folder;
  }
  std::string shot_at_exit;
  if (const char* name = Setting("WORDSKILLS_SHOT_AT_EXIT")) {
    if (!core::ValidShotName(name)) {
      RefuseStart(std::string("WORDSKILLS_SHOT_AT_EXIT: a shot name may hold only letters, "
                              "digits, '-', '_' and '.', not \"") +
                  name + "\"");
    }
    shot_at_exit = name;
  }

  g_headless = headless;
  const char* every_tick = Setting("WORDSKILLS_WAKE_EVERY_TICK");
  g_wake_every_tick = every_tick && std::strcmp(every_tick, "yes") == 0;
  core::ClockReset(clock_start);
  core::VideoReset();
  core::KeyboardReset();
  core::ConsoleReset();
  core::SetShotFolder(shots);
  if (const char* keys = Setting("WORDSKILLS_KEYS")) {
    std::string error;
    if (!core::ScriptLoad(keys, &error)) RefuseStart(error);
  } else {
    core::ScriptReset();
  }
  if (!headless) {
    std::string error;
    if (!core::WindowOpen(&error)) {
      RefuseStart("cannot open the window (" + error + "); WORDSKILLS_VIDEO=headless runs without");
    }
  }
  g_shot_at_exit = shot_at_exit;
  InstallSignalHandlers();
  if (!g_at_exit_registered) {
    std::atexit(ShutDown);
    g_at_exit_registered = true;
  }
  g_shut_down = false;
  g_started = true;
  internal::SoundStart(headless);
  internal::SpeechStart(headless, voice);
  // A first <wait> counts from here, after the window has opened.
  if (core::ScriptActive()) core::ScriptKeyTaken();
}

bool Headless() {
  return g_headless;
}

const char* Environment(const char* name) {
  return Setting(name);
}

void SetExitHook(ExitHook hook) {
  g_exit_hook = hook;
}

void Exit(int status) {
  g_exit_called = true;
  ShutDown();
  std::exit(g_stopped_during_end ? kStatusInterrupted : status);
}

void Halt() {
  core::Pump();
  uint64_t next = core::NextTickMicros();
  uint64_t due = core::ScriptDueMicros();
  // A key that is already due waits for the program's next look at the
  // keyboard; only a key still to come can end the halt early.
  if (due != 0 && due > Micros() && due < next) next = due;
  if (g_headless) {
    core::AdvanceVirtualTo(next);
  } else {
    core::EndDelayRun();
    core::WindowWaitUntil(next);
  }
  core::Pump();
}

namespace {

// Whether a wait may sleep past the next tick: no one can see a tick before
// the program looks, and nothing the audio device does needs the program
// (a sound still playing out wakes it for each tick, as it puts the device
// to sleep once silent).
bool MaySleepThroughTicks() {
  return !g_wake_every_tick && TickVectorQuiet() && audio::AudioIdle();
}

// Sleeps (headless: moves the clock) to `until_us` at the latest, past the
// ticks on the way; in a window input, a frame due or a title note's end
// wakes it sooner. The ticks that passed run at the pump on waking.
void SleepThroughTicksUntil(uint64_t until_us) {
  if (g_headless) {
    core::AdvanceVirtualTo(until_us);
  } else {
    core::EndDelayRun();
    core::SleepThroughTicks();
    core::WindowWaitUntil(until_us);  // UINT64_MAX: until something comes
  }
  core::Pump();
}

}  // namespace

void HaltForKey() {
  if (!MaySleepThroughTicks()) return Halt();
  core::Pump();
  uint64_t due = core::ScriptDueMicros();
  uint64_t now = Micros();
  if (due != 0 && due <= now) return Halt();  // due already: the next look takes it
  if (due == 0) {
    // Headless, nothing but the script brings a key, and a script with
    // nothing to come ends the run at the next look.
    if (g_headless) return Halt();
    due = UINT64_MAX;
  }
  SleepThroughTicksUntil(due);
}

void HaltForTicks(int n) {
  if (n <= 0) return;
  const uint64_t last = core::TicksDone() + static_cast<uint64_t>(n);
  for (;;) {
    core::Pump();
    if (core::TicksDone() >= last) return;
    if (!MaySleepThroughTicks()) {
      Halt();
      continue;
    }
    SleepThroughTicksUntil(core::TickDueMicros(last));
  }
}

namespace core {

bool Started() {
  return g_started;
}

void ExitIfSignalled() {
  // While the program ends, a signal only cuts short what it waits on.
  if (g_signalled && !g_shut_down) {
    g_signalled = 0;
    Exit(kStatusInterrupted);
  }
}

bool Signalled() {
  return g_signalled != 0;
}

int SignalWakeFd() {
  return g_wake_pipe[0];
}

void Pump() {
  ExitIfSignalled();
  DeliverTicks();
  internal::SoundPump();
  if (WindowIsOpen()) WindowPump();
  BeepIfBufferOverflowed();
}

void Fail(int status, std::string_view line) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  Exit(status);
}

}  // namespace core

namespace internal {

bool StopWhileWaiting() {
  if (g_started && !g_shut_down) {
    core::Pump();
    return false;
  }
  if (g_signalled) g_stopped_during_end = true;
  return g_stopped_during_end;
}

void EndIfStopped() {
  core::ExitIfSignalled();
}

void ResetForTest() {
  core::WindowClose();
  g_signalled = 0;
  g_started = false;
  g_headless = true;
  g_shut_down = false;
  g_exit_called = false;
  g_stopped_during_end = false;
  g_exit_hook = nullptr;
  g_shot_at_exit.clear();
  g_wake_every_tick = false;
  core::ClockReset(kDefaultClockStart);
  core::VideoReset();
  core::KeyboardReset();
  core::ConsoleReset();
  core::ScriptReset();
  core::SetShotFolder("");
}

// Whatever the host, from its own count.
uint64_t WindowPresents() {
  return core::WindowPresentCount();
}
uint64_t WindowLastPresentMicros() {
  return core::WindowLastPresentMicros();
}

}  // namespace internal

}  // namespace vpc
