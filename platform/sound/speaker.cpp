// The speaker: timer channel 2 and the gate bits of port 61h as a program
// drives them, the beep, the background note queue and the sound log. Every
// sound goes on one timeline on the program's clock; in a window the audio
// back end plays a copy of it.
#include "platform/speaker.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/core/core.h"
#include "platform/core/layers.h"
#include "platform/host/audio.h"
#include "platform/sound/sound_timeline.h"

namespace vpc {

namespace {

constexpr double kBeep_hz = 800.0;
constexpr uint64_t kBeepLength_us = 250000;
constexpr uint8_t kSpeakerGateBits = 0x03;  // channel 2 gate and speaker connect
constexpr uint32_t kFullCount = 65536;      // a count of 0 divides by 65,536

enum class PitAccess { kLatch = 0, kLowOnly = 1, kHighOnly = 2, kLowThenHigh = 3 };

struct Speaker {
  uint8_t port61 = 0;
  PitAccess access = PitAccess::kLowThenHigh;
  bool high_byte_next = false;
  uint8_t pending_low = 0;
  uint32_t count = 0;
  uint64_t port_tone_serial = 0;  // 0: the port's tone is silent
  double port_tone_hz = 0.0;
  uint64_t music_free_us = 0;  // when the background queue has played out
  sound::Timeline timeline;
  std::FILE* log = nullptr;
  std::string log_path;
};

Speaker g_speaker;
bool g_sound_enabled = true;
bool g_exit_handler_set = false;

uint64_t Now_us() {
  return Micros();
}

// The time of a change the program makes to the sound: its own, after the
// busy delays it may have run ahead to (which the picture may do, the ear
// not).
uint64_t ChangeNow_us() {
  core::CatchUpWithDelays();
  return Micros();
}

double ToneHz(uint32_t count) {
  return kPitClock_hz / (count == 0 ? kFullCount : count);
}

void WriteLog(uint64_t now_us) {
  std::string lines;
  sound::TakeLogLines(&g_speaker.timeline, now_us, &lines);
  if (lines.empty() || g_speaker.log == nullptr) return;
  if (std::fputs(lines.c_str(), g_speaker.log) >= 0 && std::fflush(g_speaker.log) == 0) return;
  // Said once; the log stops there rather than go on with holes in it.
  const int error = errno;
  if (error == EINTR) internal::EndIfStopped();
  std::fprintf(stderr, "sound log: cannot write %s: %s\n", g_speaker.log_path.c_str(),
               std::strerror(error));
  std::fclose(g_speaker.log);
  g_speaker.log = nullptr;
}

uint64_t StartSound(uint64_t now_us, uint64_t start_us, uint64_t end_us, double hz,
                    sound::Layer layer = sound::Layer::kForeground) {
  uint64_t serial = sound::AddSound(&g_speaker.timeline, start_us, end_us, hz, layer);
  for (const sound::Sound& added : g_speaker.timeline.sounds) {
    if (added.serial == serial) audio::AudioAddSound(now_us, added);
  }
  return serial;
}

void UpdatePortTone() {
  uint64_t now_us = ChangeNow_us();
  bool gated = (g_speaker.port61 & kSpeakerGateBits) == kSpeakerGateBits;
  double hz = ToneHz(g_speaker.count);
  if (g_speaker.port_tone_serial != 0 && (!gated || hz != g_speaker.port_tone_hz)) {
    sound::EndSound(&g_speaker.timeline, g_speaker.port_tone_serial, now_us);
    audio::AudioEndSound(now_us, g_speaker.port_tone_serial, now_us);
    g_speaker.port_tone_serial = 0;
  }
  if (gated && g_speaker.port_tone_serial == 0) {
    g_speaker.port_tone_serial = StartSound(now_us, now_us, sound::kOpenEnd_us, hz);
    g_speaker.port_tone_hz = hz;
  }
  WriteLog(now_us);
}

void WriteCommand(uint8_t value) {
  constexpr int kChannel2 = 2;
  if (value >> 6 != kChannel2) return;  // the other channels are the core's tick source
  auto access = static_cast<PitAccess>((value >> 4) & 3);
  if (access == PitAccess::kLatch) return;
  g_speaker.access = access;
  g_speaker.high_byte_next = false;
}

void WriteCount(uint8_t value) {
  switch (g_speaker.access) {
    case PitAccess::kLowOnly:
      g_speaker.count = value;
      break;
    case PitAccess::kHighOnly:
      g_speaker.count = static_cast<uint32_t>(value) << 8;
      break;
    case PitAccess::kLowThenHigh:
      if (!g_speaker.high_byte_next) {
        g_speaker.pending_low = value;
        g_speaker.high_byte_next = true;
        return;  // the count takes effect with its high byte
      }
      g_speaker.count = g_speaker.pending_low | static_cast<uint32_t>(value) << 8;
      g_speaker.high_byte_next = false;
      break;
    case PitAccess::kLatch:
      return;
  }
  UpdatePortTone();
}

uint64_t MillisToMicros(double ms) {
  if (!(ms > 0.0)) return 0;  // also NaN
  return static_cast<uint64_t>(std::llround(std::min(ms, 1e9) * 1000.0));
}

void StopAtExit() {
  internal::SoundStop();
}

}  // namespace

void OutPort(uint16_t port, uint8_t value) {
  switch (port) {
    case kPortPitCommand:
      WriteCommand(value);
      break;
    case kPortPitChannel2:
      WriteCount(value);
      break;
    case kPortSystemControl:
      g_speaker.port61 = value;
      UpdatePortTone();
      break;
    default:
      break;
  }
}

uint8_t InPort(uint16_t port) {
  return port == kPortSystemControl ? g_speaker.port61 : 0;
}

void Beep() {
  uint64_t now_us = ChangeNow_us();
  StartSound(now_us, now_us, now_us + kBeepLength_us, kBeep_hz);
  WriteLog(now_us);
  DelayMicros(kBeepLength_us);
  WriteLog(ChangeNow_us());
}

void QueueNote(double hz, double sound_ms, double silent_ms) {
  uint64_t now_us = ChangeNow_us();
  uint64_t start_us = std::max(now_us, g_speaker.music_free_us);
  uint64_t sound_us = MillisToMicros(sound_ms);
  if (hz > 0.0 && std::isfinite(hz) && sound_us > 0) {
    StartSound(now_us, start_us, start_us + sound_us, hz, sound::Layer::kBackground);
  }
  g_speaker.music_free_us = start_us + sound_us + MillisToMicros(silent_ms);
  WriteLog(now_us);
}

namespace internal {

void SoundStart(bool headless) {
  SoundStop();
  const char* log_path = std::getenv("WORDSKILLS_SOUND_LOG");
  if (log_path != nullptr && *log_path != '\0') {
    g_speaker.log = std::fopen(log_path, "a");
    g_speaker.log_path = log_path;
    if (g_speaker.log == nullptr) {
      if (errno == EINTR) EndIfStopped();
      std::fprintf(stderr, "sound log: cannot open %s: %s\n", log_path, std::strerror(errno));
    }
  }
  if (!g_exit_handler_set) {
    std::atexit(StopAtExit);  // a return from main still closes the log
    g_exit_handler_set = true;
  }
  audio::AudioSetMuted(!g_sound_enabled);
  if (!headless) audio::AudioOpen();
}

void SoundPump() {
  uint64_t now_us = Now_us();
  audio::AudioSyncClock(now_us);
  WriteLog(now_us);
  sound::Prune(&g_speaker.timeline, now_us);
}

void SoundStop() {
  uint64_t now_us = Now_us();
  g_speaker.port61 &= static_cast<uint8_t>(~kSpeakerGateBits);
  if (g_speaker.port_tone_serial != 0) {
    sound::EndSound(&g_speaker.timeline, g_speaker.port_tone_serial, now_us);
  }
  // Notes already sounding are logged at their full length; later ones never start.
  WriteLog(now_us);
  audio::AudioEndAll(now_us);
  audio::AudioClose();
  if (g_speaker.log != nullptr) std::fclose(g_speaker.log);
  g_speaker = Speaker{};
}

bool SoundEnabled() {
  return g_sound_enabled;
}

void SetSoundEnabled(bool on) {
  g_sound_enabled = on;
  audio::AudioSetMuted(!on);
}

}  // namespace internal

}  // namespace vpc
