// SDL2 audio: a callback renders the speaker's timeline a little behind the
// program's clock, so that every change posted since the last callback lands
// on its own sample and tone lengths come out exact.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/audio.h"
#include "platform/host/sdl/private/audio_sdl.h"
#include "platform/sound/sound_synth.h"
#include "platform/sound/sound_timeline.h"

namespace vpc::audio {

namespace {

using SteadyClock = std::chrono::steady_clock;

// 384 samples (8 ms) per callback: with the stream delay below and a sound
// server's own buffer of the same size, gate-to-sound stays under 30 ms.
constexpr int kBufferSamples = 384;
constexpr double kSample_us = 1e6 / sound::kSampleRate_hz;
// The stream runs this far behind the program: one callback period and a
// margin for the callback's own jitter.
constexpr double kStreamDelay_us = kBufferSamples * kSample_us + 2000.0;
// The stream keeps step with the program only in silence, by skipping or
// repeating silence, so a sound always plays at its exact length; only a
// device stalled this long cuts into a sound to catch up.
constexpr double kStalled_us = 100000.0;
// A device that took longer than this to open cuts into the first sound.
constexpr double kLateStartMost_us = 300000.0;
constexpr uint64_t kKeepEnded_us = 1000000;
constexpr int kChunkSamples = 256;
// Whole callbacks of silence, with nothing sounding or to come, before the
// audio thread is put to sleep: by then the buffers after ours hold only
// silence too.
constexpr int kIdleCallbacksBeforeSleep = 3;

// Speech sits at most this high, so that with the square wave's kPeakLevel
// the sum stays below full scale.
constexpr float kSpeechLevel = 0.7f;
static_assert(kSpeechLevel + sound::kPeakLevel < 1.0f);
// A new utterance rises over 1 ms; a cut one falls over 5 ms, which is heard
// as a stop, not a click.
constexpr int kSpeechRiseSamples = sound::kSampleRate_hz / 1000;
constexpr int kSpeechFallSamples = sound::kSampleRate_hz / 200;
// The first sample above this is where a word is heard (the latency's end).
constexpr float kSpeechHeardLevel = 0.02f;

struct Segment {
  int first = 0;
  int count = 0;
  double hz = 0.0;
};

struct Shared {
  std::mutex lock;
  sound::Timeline timeline;
  uint64_t clock_program_us = 0;
  SteadyClock::time_point clock_real{};
  bool muted = false;    // sound switched off by the user
  bool closing = false;  // the device is about to close
  bool stream_placed = false;
  double stream_us = 0.0;  // program time of the next sample to render
  // How far behind the program the stream began (the device opens at the
  // first sound, which then plays from its beginning): that much more is
  // caught up in the silences before the stream counts as stalled.
  double late_start_us = 0.0;
  uint64_t voice_serial = 0;
  uint64_t watch_serial = 0;  // the last sound posted as it began
  SteadyClock::time_point watch_posted{};
  uint64_t last_latency_us = 0;
  double worst_lag_us = 0.0;  // since the opening: the most the stream fell behind
  double skipped_us = 0.0;    // the sound time jumped over to catch up
  int idle_callbacks = 0;     // in a row, silent with nothing to come
  // Speech, mixed over the square wave as soon as it comes.
  uint64_t speech_utterance = 0;  // the one playing or to come; 0: none
  bool speech_expected = false;   // its synthesizer has more to give
  std::vector<float> speech;      // its samples, played from speech_read on
  size_t speech_read = 0;
  int speech_rise = 0;             // samples of its rise played
  std::vector<float> speech_fall;  // the end of a cut utterance, fading out
  size_t speech_fall_read = 0;
  bool speech_watch = false;  // the latency of the last begun is still open
  SteadyClock::time_point speech_begun{};
  uint64_t last_speech_latency_us = 0;
};

Shared g_shared;
// The device opens on a thread of its own beside the program: with no sound
// server an opening can take a tenth of a second (SDL waits for its device
// watcher), which would otherwise hold back the first frame. Until then the
// program's sounds collect in the timeline; 0 until the device runs.
std::atomic<SDL_AudioDeviceID> g_device{0};
std::thread g_opener;
std::atomic<bool> g_opening{false};
// A device that has not answered after this long is given up on: the
// program goes on silent rather than hang. A program that is ending waits
// less, so that it still ends within a second of being told to.
constexpr int kOpenWait_ms = 2000;
constexpr int kCloseWait_ms = 500;
bool g_given_up = false;
// True from AudioOpen until the close: the first sound opens the device.
bool g_wanted = false;
// True from the first sound until the close, or until the opening has
// failed: while it holds, the program's changes go into the timeline.
std::atomic<bool> g_in_use{false};
int g_device_samples = kBufferSamples;  // written before g_device is
sound::SynthState g_synth;              // the audio thread's alone
std::atomic<bool> g_audible{false};
bool g_failure_reported = false;
// The program's thread holds the device's lock while nothing sounds, so the
// audio thread waits on it instead of waking every callback to write
// silence (pausing the device would not stop those wake-ups in SDL 2).
bool g_asleep = false;

void NoteClock(uint64_t now_us) {
  g_shared.clock_program_us = now_us;
  g_shared.clock_real = SteadyClock::now();
}

double ProgramNow_us(SteadyClock::time_point real_now) {
  double since_us =
      std::chrono::duration<double, std::micro>(real_now - g_shared.clock_real).count();
  return static_cast<double>(g_shared.clock_program_us) + since_us;
}

bool SilentAt(double t_us) {
  if (g_synth.gain_step != 0) return false;  // a ramp is still falling
  if (t_us < 0.0 || g_shared.muted || g_shared.closing) return true;
  return sound::VoiceSoundAt(g_shared.timeline, static_cast<uint64_t>(t_us)) == nullptr;
}

bool SpeechToCome() {
  return g_shared.speech_expected || g_shared.speech_read < g_shared.speech.size() ||
         g_shared.speech_fall_read < g_shared.speech_fall.size();
}

// Nothing sounds at the stream's position or later. Called with the lock held.
bool NothingToCome() {
  if (g_shared.muted || g_shared.closing) return true;
  if (SpeechToCome()) return false;
  for (const sound::Sound& sound : g_shared.timeline.sounds) {
    if (static_cast<double>(sound.end_us) > g_shared.stream_us) return false;
  }
  return true;
}

// Brings the stream to `ideal_us`, the program's time a little while ago.
// Called with the lock held.
void PlaceStream(double ideal_us) {
  if (!g_shared.stream_placed) {
    // The sound the program began while the device was opening (the first
    // sound opens it) starts the stream, so that it is heard from its
    // beginning; the silences that follow bring the stream back into step.
    double start_us = ideal_us;
    for (const sound::Sound& sound : g_shared.timeline.sounds) {
      const auto begin_us = static_cast<double>(sound.start_us);
      if (static_cast<double>(sound.end_us) > ideal_us - kLateStartMost_us) {
        start_us = std::min(start_us, std::max(begin_us, ideal_us - kLateStartMost_us));
        break;  // the first by start
      }
    }
    g_shared.stream_us = start_us;
    g_shared.stream_placed = true;
    g_shared.late_start_us = std::max(0.0, ideal_us - start_us);
    return;
  }
  double error_us = ideal_us - g_shared.stream_us;
  g_shared.late_start_us = std::min(g_shared.late_start_us, std::max(0.0, error_us));
  g_shared.worst_lag_us = std::max(g_shared.worst_lag_us, error_us);
  if (std::fabs(error_us) > kStalled_us + g_shared.late_start_us) {
    if (error_us > 0.0) g_shared.skipped_us += error_us;
    g_shared.stream_us = ideal_us;
    g_shared.stream_placed = true;
  } else if (SilentAt(g_shared.stream_us)) {
    // Skip silence no further than the next sound's start.
    double next_us = g_shared.stream_us < 0.0
                         ? 0.0
                         : static_cast<double>(sound::NextChangeAfter(
                               g_shared.timeline, static_cast<uint64_t>(g_shared.stream_us)));
    g_shared.stream_us = std::min(ideal_us, std::max(next_us, g_shared.stream_us));
    if (error_us < 0.0) g_shared.stream_us = ideal_us;
  }
}

// Splits `count` samples from the stream position into stretches of one
// voice; `offset` is where they lie in the device's buffer. Called with the
// lock held.
int PlanChunk(int count, int offset, SteadyClock::time_point real_now, Segment* segments) {
  int planned = 0;
  int first = 0;
  while (first < count) {
    double t_us = g_shared.stream_us + first * kSample_us;
    Segment& segment = segments[planned++];
    segment.first = first;
    segment.count = count - first;
    if (t_us < 0.0) {
      segment.count = std::min(count - first, static_cast<int>(std::ceil(-t_us / kSample_us)));
      segment.hz = 0.0;
      first += segment.count;
      continue;
    }
    auto at_us = static_cast<uint64_t>(t_us);
    const sound::Sound* voice = sound::VoiceSoundAt(g_shared.timeline, at_us);
    uint64_t next_us = sound::NextChangeAfter(g_shared.timeline, at_us);
    if (next_us != sound::kOpenEnd_us) {
      double samples = std::ceil((static_cast<double>(next_us) - t_us) / kSample_us);
      segment.count = static_cast<int>(std::clamp(samples, 1.0, double(count - first)));
    }
    segment.hz = voice && !g_shared.muted && !g_shared.closing ? voice->hz : 0.0;
    uint64_t serial = voice ? voice->serial : 0;
    if (serial != g_shared.voice_serial && serial != 0 && serial == g_shared.watch_serial) {
      // Heard once this chunk and the device's buffer have played out.
      double heard_us = (offset + first + g_device_samples) * kSample_us;
      double since_post_us =
          std::chrono::duration<double, std::micro>(real_now - g_shared.watch_posted).count();
      g_shared.last_latency_us = static_cast<uint64_t>(since_post_us + heard_us);
    }
    g_shared.voice_serial = serial;
    first += segment.count;
  }
  g_shared.stream_us += count * kSample_us;
  return planned;
}

// What of the utterance has not played yet goes, its next few milliseconds
// fading out. Called with the lock held.
void CutSpeech() {
  std::vector<float>& fall = g_shared.speech_fall;
  fall.erase(fall.begin(), fall.begin() + static_cast<std::ptrdiff_t>(g_shared.speech_fall_read));
  g_shared.speech_fall_read = 0;
  size_t left = g_shared.speech.size() - g_shared.speech_read;
  size_t count = std::min(left, static_cast<size_t>(kSpeechFallSamples));
  fall.resize(std::max(fall.size(), count), 0.0f);
  for (size_t i = 0; i < count; ++i) {
    float gain = 1.0f - static_cast<float>(i + 1) / static_cast<float>(count + 1);
    fall[i] += g_shared.speech[g_shared.speech_read + i] * gain;
  }
  g_shared.speech.clear();
  g_shared.speech_read = 0;
  g_shared.speech_rise = 0;
  g_shared.speech_watch = false;
}

void DropSpeech() {
  g_shared.speech.clear();
  g_shared.speech_read = 0;
  g_shared.speech_fall.clear();
  g_shared.speech_fall_read = 0;
}

// Adds the speech due in this callback over the square wave. Called with the
// lock held.
bool MixSpeech(float* out, int total, SteadyClock::time_point real_now) {
  if (g_shared.muted || g_shared.closing) {
    DropSpeech();
    return false;
  }
  bool audible = false;
  for (int i = 0; i < total; ++i) {
    float sample = 0.0f;
    if (g_shared.speech_fall_read < g_shared.speech_fall.size()) {
      sample += g_shared.speech_fall[g_shared.speech_fall_read++];
    }
    if (g_shared.speech_read < g_shared.speech.size()) {
      float value = g_shared.speech[g_shared.speech_read++];
      if (g_shared.speech_rise < kSpeechRiseSamples) {
        value *= static_cast<float>(++g_shared.speech_rise) / kSpeechRiseSamples;
      }
      if (g_shared.speech_watch && std::fabs(value) > kSpeechHeardLevel) {
        double since_us =
            std::chrono::duration<double, std::micro>(real_now - g_shared.speech_begun).count();
        g_shared.last_speech_latency_us =
            static_cast<uint64_t>(since_us + (i + g_device_samples) * kSample_us);
        g_shared.speech_watch = false;
      }
      sample += value;
    }
    audible = audible || sample != 0.0f;
    out[i] += sample * kSpeechLevel;
  }
  if (g_shared.speech_read == g_shared.speech.size()) {
    g_shared.speech.clear();
    g_shared.speech_read = 0;
  }
  if (g_shared.speech_fall_read == g_shared.speech_fall.size()) {
    g_shared.speech_fall.clear();
    g_shared.speech_fall_read = 0;
  }
  return audible;
}

void FillAudio(void*, Uint8* stream, int length_bytes) {
  auto* out = reinterpret_cast<float*>(stream);
  int total = length_bytes / static_cast<int>(sizeof(float));
  SteadyClock::time_point real_now = SteadyClock::now();
  bool audible = false;
  for (int done = 0; done < total; done += kChunkSamples) {
    int count = std::min(kChunkSamples, total - done);
    Segment segments[kChunkSamples];
    int planned = 0;
    {
      std::lock_guard<std::mutex> hold(g_shared.lock);
      if (done == 0) PlaceStream(ProgramNow_us(real_now) - kStreamDelay_us);
      planned = PlanChunk(count, done, real_now, segments);
      double keep_from_us = g_shared.stream_us - kKeepEnded_us;
      if (done == 0 && keep_from_us > 0.0) {
        sound::Prune(&g_shared.timeline, static_cast<uint64_t>(keep_from_us));
      }
    }
    for (int i = 0; i < planned; ++i) {
      sound::RenderSquare(&g_synth, segments[i].hz, out + done + segments[i].first,
                          segments[i].count);
    }
    audible = audible || g_synth.gain_step > 0;
  }
  std::lock_guard<std::mutex> hold(g_shared.lock);  // the ramp has ended on 0
  audible = MixSpeech(out, total, real_now) || audible;
  g_audible = audible;
  g_shared.idle_callbacks = !audible && NothingToCome() ? g_shared.idle_callbacks + 1 : 0;
}

// Called from the program's thread only, without g_shared.lock held: the
// audio thread takes that lock inside the device's.
void Wake() {
  if (!g_asleep) return;
  {
    std::lock_guard<std::mutex> hold(g_shared.lock);
    g_shared.idle_callbacks = 0;
  }
  g_asleep = false;
  SDL_UnlockAudioDevice(g_device);
}

void SleepIfIdle() {
  if (g_asleep || g_device.load() == 0) return;
  {
    std::lock_guard<std::mutex> hold(g_shared.lock);
    if (g_shared.idle_callbacks < kIdleCallbacksBeforeSleep) return;
  }
  // Only this thread changes the timeline, so it is still idle.
  SDL_LockAudioDevice(g_device);
  g_asleep = true;
}

void ReportNoDevice() {
  if (!g_failure_reported) {
    std::fprintf(stderr, "sound: no audio device (%s); running without sound\n", SDL_GetError());
  }
  g_failure_reported = true;
}

// The opener thread's work.
void OpenDevice() {
  struct Done {
    ~Done() { g_opening = false; }
  } done;
  sdl::QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    ReportNoDevice();
    g_in_use = false;
    return;
  }
  SDL_AudioSpec want{};
  want.freq = sound::kSampleRate_hz;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kBufferSamples;
  want.callback = FillAudio;
  SDL_AudioSpec have{};
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    ReportNoDevice();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_in_use = false;
    return;
  }
  g_device_samples = have.samples;
  g_device = device;
  SDL_PauseAudioDevice(device, 0);
}

// Waits for an opening still under way, at most `limit_ms`.
void FinishOpening(int limit_ms) {
  if (!g_opener.joinable()) return;
  for (int waited_ms = 0; g_opening && waited_ms < limit_ms; waited_ms += 2) SDL_Delay(2);
  if (!g_opening) {
    g_opener.join();
    return;
  }
  std::fprintf(stderr, "sound: the audio device does not answer; running without sound\n");
  g_opener.detach();  // it ends with the process
  g_given_up = true;
  g_in_use = false;
}

// Without a sound card or a sound server SDL would load its audio
// libraries only to find nothing. A driver asked for by name is tried.
bool NoDeviceCanBeThere() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (driver && *driver) return false;
  if (const char* server = std::getenv("PULSE_SERVER"); server && *server) return false;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error)) {
    if (entry.path().filename().string().rfind("pcm", 0) == 0) return false;
  }
  std::string runtime;
  if (const char* folder = std::getenv("XDG_RUNTIME_DIR"); folder && *folder) {
    runtime = folder;
  } else {
    runtime = "/run/user/" + std::to_string(getuid());
  }
  for (const std::string& path : {runtime + "/pulse/native", runtime + "/pipewire-0",
                                  std::string("/run/pulse/native"), std::string("/dev/dsp")}) {
    if (std::filesystem::exists(path, error)) return false;
  }
  return true;
}

// The first sound: the opening starts on its own thread.
void StartOpening() {
  g_wanted = false;
  if (NoDeviceCanBeThere()) {
    if (!g_failure_reported) {
      std::fprintf(stderr,
                   "sound: no audio device (no sound card or sound server); running without "
                   "sound\n");
    }
    g_failure_reported = true;
    return;
  }
  FinishOpening(kOpenWait_ms);
  {
    std::lock_guard<std::mutex> hold(g_shared.lock);
    g_shared.timeline = {};
    g_shared.stream_placed = false;
    g_shared.late_start_us = 0.0;
    g_shared.worst_lag_us = 0.0;
    g_shared.skipped_us = 0.0;
    g_shared.voice_serial = 0;
    g_shared.watch_serial = 0;
    g_shared.idle_callbacks = 0;
    g_shared.speech_utterance = 0;
    g_shared.speech_expected = false;
    DropSpeech();
  }
  g_synth = {};
  g_asleep = false;
  g_in_use = true;
  g_opening = true;
  g_opener = std::thread(OpenDevice);
}

}  // namespace

void AudioOpen() {
  if (g_in_use || g_given_up) return;
  g_wanted = true;
}

void AudioClose() {
  g_wanted = false;
  FinishOpening(kCloseWait_ms);
  g_in_use = false;
  if (g_device == 0 || g_given_up) {
    std::lock_guard<std::mutex> hold(g_shared.lock);
    g_shared.timeline = {};
    return;
  }
  Wake();
  {
    std::lock_guard<std::mutex> hold(g_shared.lock);
    g_shared.closing = true;
  }
  // Let the ramp play out rather than cut the wave mid-period.
  for (int waited_ms = 0; g_audible && waited_ms < 100; waited_ms += 5) SDL_Delay(5);
  SDL_CloseAudioDevice(g_device);
  g_device = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  std::lock_guard<std::mutex> hold(g_shared.lock);
  g_shared.timeline = {};
  g_shared.closing = false;
  g_shared.speech_expected = false;
  DropSpeech();
}

bool AudioIsOpen() {
  if (g_wanted) StartOpening();
  FinishOpening(kOpenWait_ms);
  return g_device != 0 && !g_given_up;
}

void AudioAddSound(uint64_t now_us, const sound::Sound& added) {
  if (g_wanted) StartOpening();
  if (!g_in_use) return;
  sound::Sound sound = added;
  sound.logged = true;  // the audio copy keeps no log
  {
    std::lock_guard<std::mutex> hold(g_shared.lock);
    NoteClock(now_us);
    sound::InsertSound(&g_shared.timeline, sound);
    g_shared.idle_callbacks = 0;
    if (sound.start_us <= now_us) {
      g_shared.watch_serial = sound.serial;
      g_shared.watch_posted = g_shared.clock_real;
    }
  }
  Wake();
}

void AudioEndSound(uint64_t now_us, uint64_t serial, uint64_t end_us) {
  if (!g_in_use) return;
  std::lock_guard<std::mutex> hold(g_shared.lock);
  NoteClock(now_us);
  sound::EndSound(&g_shared.timeline, serial, end_us);
}

void AudioEndAll(uint64_t now_us) {
  if (!g_in_use) return;
  std::lock_guard<std::mutex> hold(g_shared.lock);
  NoteClock(now_us);
  sound::EndAll(&g_shared.timeline, now_us);
}

void AudioSyncClock(uint64_t now_us) {
  if (!g_in_use) return;
  {
    std::lock_guard<std::mutex> hold(g_shared.lock);
    NoteClock(now_us);
  }
  SleepIfIdle();
}

void AudioSetMuted(bool muted) {
  {
    std::lock_guard<std::mutex> hold(g_shared.lock);
    g_shared.muted = muted;
    if (muted) DropSpeech();
    g_shared.idle_callbacks = 0;
  }
  Wake();  // a sound may be sounding on
}

void AudioSpeechBegin(uint64_t utterance) {
  if (g_wanted) StartOpening();  // a voice may be the first sound
  if (!g_in_use) return;
  {
    std::lock_guard<std::mutex> hold(g_shared.lock);
    CutSpeech();
    g_shared.speech_utterance = utterance;
    g_shared.speech_expected = true;
    g_shared.speech_watch = true;
    g_shared.speech_begun = SteadyClock::now();
    g_shared.idle_callbacks = 0;
  }
  Wake();
}

void AudioSpeechCut() {
  if (!g_in_use) return;
  std::lock_guard<std::mutex> hold(g_shared.lock);
  CutSpeech();
  g_shared.speech_utterance = 0;
  g_shared.speech_expected = false;
}

void AudioSpeechSamples(uint64_t utterance, const float* samples, int count) {
  if (!g_in_use || count <= 0) return;
  std::lock_guard<std::mutex> hold(g_shared.lock);
  if (utterance != g_shared.speech_utterance || g_shared.muted || g_shared.closing) return;
  g_shared.speech.insert(g_shared.speech.end(), samples, samples + count);
}

void AudioSpeechDone(uint64_t utterance) {
  std::lock_guard<std::mutex> hold(g_shared.lock);
  if (utterance == g_shared.speech_utterance) g_shared.speech_expected = false;
}

uint64_t AudioLastSpeechLatencyMicros() {
  std::lock_guard<std::mutex> hold(g_shared.lock);
  return g_shared.last_speech_latency_us;
}

bool AudioAsleep() {
  return g_asleep;
}

bool AudioIdle() {
  return g_asleep || !g_in_use || g_given_up;
}

uint64_t AudioLastStartLatencyMicros() {
  std::lock_guard<std::mutex> hold(g_shared.lock);
  return g_shared.last_latency_us;
}

uint64_t AudioWorstLagMicros() {
  std::lock_guard<std::mutex> hold(g_shared.lock);
  return static_cast<uint64_t>(g_shared.worst_lag_us);
}

uint64_t AudioSkippedMicros() {
  std::lock_guard<std::mutex> hold(g_shared.lock);
  return static_cast<uint64_t>(g_shared.skipped_us);
}

}  // namespace vpc::audio
