// The desktop's voice: libespeak-ng renders each text on a thread of its
// own, and its samples go to the audio output as they come, so that the
// first word sounds while the rest is still being made. A build without
// libespeak-ng has no voice and plays silent.
#include "platform/host/voice.h"

#ifdef WORDSKILLS_HAVE_ESPEAK

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/host/audio.h"
#include "platform/host/sdl/private/voice_language.h"
#include "platform/sound/sound_synth.h"

namespace vpc::voice {

namespace {

// Slower than the synthesizer's usual 175 words a minute, and a little
// higher: easier for a child to follow.
constexpr int kRate_wpm = 135;
constexpr int kPitch = 60;
// The synthesizer hands over its samples in pieces of this length.
constexpr int kPiece_ms = 20;

struct Request {
  uint64_t utterance = 0;
  std::string text;
};

std::mutex g_lock;
std::condition_variable g_wake;
bool g_quit = false;
bool g_pending = false;
Request g_request;
std::thread g_thread;
bool g_open = false;  // between VoiceOpen and VoiceClose
// The utterance that may still sound: the callback gives up on any other.
std::atomic<uint64_t> g_current{0};
uint64_t g_next_utterance = 0;  // the program's thread's alone
int g_rate_hz = 22050;          // the synthesizer's, known once it runs
bool g_failure_reported = false;

// Linear interpolation from the synthesizer's rate to the output's, kept
// across the pieces of one utterance.
struct Resampler {
  double position = 0.0;  // in input samples, from the start of `last`
  float last = 0.0f;
  std::vector<float> out;
};
Resampler g_resampler;

int OnSamples(short* wav, int count, espeak_EVENT* events) {
  const uint64_t utterance =
      events != nullptr ? static_cast<uint64_t>(reinterpret_cast<uintptr_t>(events->user_data)) : 0;
  if (utterance != g_current.load()) return 1;  // cut: stop making it
  if (wav == nullptr || count <= 0) return 0;
  const double step = static_cast<double>(g_rate_hz) / sound::kSampleRate_hz;
  Resampler& r = g_resampler;
  r.out.clear();
  // Input index -1 is the previous piece's last sample.
  while (r.position < count - 1) {
    const int index = static_cast<int>(r.position);
    const double fraction = r.position - index;
    const float a = index == 0 ? r.last : wav[index - 1] / 32768.0f;
    const float b = wav[index] / 32768.0f;
    r.out.push_back(static_cast<float>(a + (b - a) * fraction));
    r.position += step;
  }
  r.position -= count;
  r.last = wav[count - 1] / 32768.0f;
  audio::AudioSpeechSamples(utterance, r.out.data(), static_cast<int>(r.out.size()));
  return 0;
}

// The synthesizer is started once a process and never terminated: its
// termination can wait for ever on a thread of its own, and the process's
// end frees it anyway.
bool g_started = false;
bool g_start_failed = false;

bool StartSynthesizer() {
  if (g_started) return true;
  if (g_start_failed) return false;
  g_start_failed = true;
  const int rate_hz =
      espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kPiece_ms, nullptr, espeakINITIALIZE_DONT_EXIT);
  if (rate_hz <= 0) return false;
  g_rate_hz = rate_hz;
  espeak_SetSynthCallback(OnSamples);
  const std::string wanted =
      VoiceLanguage(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
  if (espeak_SetVoiceByName(wanted.c_str()) != EE_OK &&
      espeak_SetVoiceByName(kFallbackVoiceLanguage) != EE_OK) {
    return false;
  }
  espeak_SetParameter(espeakRATE, kRate_wpm, 0);
  espeak_SetParameter(espeakPITCH, kPitch, 0);
  g_started = true;
  g_start_failed = false;
  return true;
}

void Run() {
  bool ready = StartSynthesizer();
  if (!ready && !g_failure_reported) {
    std::fprintf(stderr, "voice: the speech synthesizer cannot start; running without voice\n");
    g_failure_reported = true;
  }
  for (;;) {
    Request request;
    {
      std::unique_lock<std::mutex> hold(g_lock);
      g_wake.wait(hold, [] { return g_quit || g_pending; });
      if (g_quit) break;
      request = std::move(g_request);
      g_pending = false;
    }
    if (!ready || request.utterance != g_current.load()) {
      audio::AudioSpeechDone(request.utterance);
      continue;
    }
    g_resampler = Resampler{};
    void* user_data = reinterpret_cast<void*>(static_cast<uintptr_t>(request.utterance));
    espeak_Synth(request.text.c_str(), request.text.size() + 1, 0, POS_CHARACTER, 0,
                 espeakCHARS_UTF8, nullptr, user_data);
    audio::AudioSpeechDone(request.utterance);
  }
}

}  // namespace

bool VoiceBuiltIn() {
  return true;
}

void VoiceOpen() {
  g_open = true;
}

void VoiceSay(const std::string& text) {
  if (!g_open) return;
  // The thread starts with the first text: a program that says nothing
  // costs nothing, and the synthesizer is ready in a few milliseconds.
  if (!g_thread.joinable()) {
    g_quit = false;
    g_pending = false;
    g_thread = std::thread(Run);
  }
  const uint64_t utterance = ++g_next_utterance;
  g_current = utterance;
  audio::AudioSpeechBegin(utterance);
  {
    std::lock_guard<std::mutex> hold(g_lock);
    g_request = {utterance, text};
    g_pending = true;
  }
  g_wake.notify_one();
}

void VoiceStop() {
  g_current = 0;
  audio::AudioSpeechCut();
}

void VoiceClose() {
  g_open = false;
  if (!g_thread.joinable()) return;
  VoiceStop();
  {
    std::lock_guard<std::mutex> hold(g_lock);
    g_quit = true;
  }
  g_wake.notify_one();
  g_thread.join();
}

}  // namespace vpc::voice

#else  // no libespeak-ng

namespace vpc::voice {

bool VoiceBuiltIn() {
  return false;
}
void VoiceOpen() {}
void VoiceSay(const std::string&) {}
void VoiceStop() {}
void VoiceClose() {}

}  // namespace vpc::voice

#endif
