// The speaker in the page: the page's audio node asks for each block of
// samples as it is about to play; the block is rendered from a copy of the
// speaker's timeline a little behind the program's clock, so that every
// change posted before it lands on its own sample. The page and the program
// share one thread: no locks.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/clock.h"
#include "platform/host/audio.h"
#include "platform/sound/sound_synth.h"
#include "platform/sound/sound_timeline.h"

extern "C" {
void web_audio_attach();
void web_audio_detach();
void web_audio_active(int on);
}

namespace vpc::audio {

namespace {

constexpr double kSample_us = 1e6 / sound::kSampleRate_hz;
// The stream keeps this far behind the program beyond the block's own
// length, for a program that posts a change just after a block was made.
constexpr double kMargin_us = 2000.0;
// Only a stream this far from where it should be cuts into a sound.
constexpr double kStalled_us = 100000.0;
constexpr uint64_t kKeepEnded_us = 1000000;
constexpr int kMaxBlock = 8192;
// Blocks of silence with nothing to come before the page may stop asking:
// by then the ramp has ended and the page's buffers hold only silence.
constexpr int kIdleBlocksBeforeStop = 3;

bool g_open = false;
bool g_muted = false;
sound::Timeline g_timeline;
sound::SynthState g_synth;
bool g_placed = false;
double g_stream_us = 0.0;  // program time of the next sample to render
int g_idle_blocks = 0;
float g_block[kMaxBlock];

bool SilentAt(double t_us) {
  if (g_synth.gain_step != 0) return false;  // a ramp is still falling
  return t_us < 0.0 || sound::VoiceSoundAt(g_timeline, static_cast<uint64_t>(t_us)) == nullptr;
}

// Puts the stream where it should start this block: in step with the
// program, except that it never jumps over a sound or into one.
void PlaceStream(int count) {
  double ideal_us = static_cast<double>(Micros()) - count * kSample_us - kMargin_us;
  if (!g_placed || std::fabs(ideal_us - g_stream_us) > kStalled_us) {
    g_stream_us = ideal_us;
    g_placed = true;
    return;
  }
  if (!SilentAt(g_stream_us)) return;
  double next_us = g_stream_us < 0.0 ? 0.0
                                     : static_cast<double>(sound::NextChangeAfter(
                                           g_timeline, static_cast<uint64_t>(g_stream_us)));
  g_stream_us = std::max(g_stream_us, std::min(ideal_us, next_us));
}

bool NothingToCome() {
  if (g_muted) return true;
  for (const sound::Sound& sound : g_timeline.sounds) {
    if (static_cast<double>(sound.end_us) > g_stream_us) return false;
  }
  return true;
}

void Render(int count) {
  int first = 0;
  while (first < count) {
    double t_us = g_stream_us + first * kSample_us;
    int length = count - first;
    double hz = 0.0;
    if (t_us < 0.0) {
      length = std::min(length, static_cast<int>(std::ceil(-t_us / kSample_us)));
    } else {
      auto at_us = static_cast<uint64_t>(t_us);
      const sound::Sound* voice = sound::VoiceSoundAt(g_timeline, at_us);
      uint64_t next_us = sound::NextChangeAfter(g_timeline, at_us);
      if (next_us != sound::kOpenEnd_us) {
        double samples = std::ceil((static_cast<double>(next_us) - t_us) / kSample_us);
        length = static_cast<int>(std::clamp(samples, 1.0, static_cast<double>(length)));
      }
      if (voice && !g_muted) hz = voice->hz;
    }
    sound::RenderSquare(&g_synth, hz, g_block + first, length);
    first += length;
  }
  g_stream_us += count * kSample_us;
  g_idle_blocks = g_synth.gain_step == 0 && NothingToCome() ? g_idle_blocks + 1 : 0;
  if (g_idle_blocks == kIdleBlocksBeforeStop) web_audio_active(0);
  if (g_stream_us > kKeepEnded_us) {
    sound::Prune(&g_timeline, static_cast<uint64_t>(g_stream_us) - kKeepEnded_us);
  }
}

}  // namespace

void AudioOpen() {
  g_timeline = {};
  g_synth = {};
  g_placed = false;
  g_open = true;
  web_audio_attach();
}

void AudioClose() {
  if (!g_open) return;
  g_open = false;
  web_audio_detach();
  g_timeline = {};
}

bool AudioIsOpen() {
  return g_open;
}

void AudioAddSound(uint64_t /*now_us*/, const sound::Sound& added) {
  if (!g_open) return;
  sound::Sound sound = added;
  sound.logged = true;  // the audio copy keeps no log
  sound::InsertSound(&g_timeline, sound);
  g_idle_blocks = 0;
  web_audio_active(1);
}

void AudioEndSound(uint64_t /*now_us*/, uint64_t serial, uint64_t end_us) {
  if (g_open) sound::EndSound(&g_timeline, serial, end_us);
}

void AudioEndAll(uint64_t now_us) {
  if (g_open) sound::EndAll(&g_timeline, now_us);
}

void AudioSyncClock(uint64_t /*now_us*/) {}

void AudioSetMuted(bool muted) {
  g_muted = muted;
  g_idle_blocks = 0;
  if (g_open) web_audio_active(1);  // a sound may be sounding on
}

// Nothing sounds now or later: the page may sleep long.
bool AudioAsleep() {
  if (!g_open || g_muted) return true;
  const auto now_us = Micros();
  for (const sound::Sound& sound : g_timeline.sounds) {
    if (sound.end_us > now_us) return false;
  }
  return true;
}

bool AudioIdle() {
  return AudioAsleep();
}

uint64_t AudioLastStartLatencyMicros() {
  return 0;
}

uint64_t AudioWorstLagMicros() {
  return 0;
}

uint64_t AudioSkippedMicros() {
  return 0;
}

}  // namespace vpc::audio

// The page's audio node: the next `count` samples; returns where they are.
extern "C" EMSCRIPTEN_KEEPALIVE float* web_audio_fill(int count) {
  count = std::clamp(count, 0, vpc::audio::kMaxBlock);
  vpc::audio::PlaceStream(count);
  vpc::audio::Render(count);
  return vpc::audio::g_block;
}
