// The voice through SDL's audio path into its disk driver, then measured:
// a word is speech of a sane length, it mixes with a speaker tone below full
// scale, and its edges (also of a cut) carry no click.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/core/layers.h"
#include "platform/host/audio.h"
#include "platform/host/voice.h"
#include "platform/sound/sound_synth.h"
#include "platform/sound/tests/test_clock.h"
#include "platform/sound/tests/test_files.h"
#include "platform/speaker.h"
#include "platform/speech.h"

namespace {

using vpc::sound::kSampleRate_hz;

struct Heard {
  int first = -1;  // first and last sample that is not silence
  int last = -1;
  float peak = 0.0f;
  float largest_step = 0.0f;  // between neighbouring samples, near the edges
};

Heard Measure(const std::vector<float>& samples) {
  Heard heard;
  for (int i = 0; i < static_cast<int>(samples.size()); ++i) {
    if (samples[i] == 0.0f) continue;
    if (heard.first < 0) heard.first = i;
    heard.last = i;
    heard.peak = std::max(heard.peak, std::fabs(samples[i]));
  }
  return heard;
}

// The largest jump between neighbours in the `count` samples from `from`,
// silence before and after included.
float LargestStep(const std::vector<float>& samples, int from, int count) {
  float largest = 0.0f;
  for (int i = std::max(1, from); i < std::min<int>(samples.size(), from + count); ++i) {
    largest = std::max(largest, std::fabs(samples[i] - samples[i - 1]));
  }
  return largest;
}

class VoiceRecordingTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!vpc::voice::VoiceBuiltIn()) GTEST_SKIP() << "built without libespeak-ng";
    raw_path_ = testing::TempDir() + "voice_" + std::to_string(getpid()) + ".raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw_path_.c_str(), 1);
    unsetenv("WORDSKILLS_VOICE_LOG");
    sound_test::UseRealClock();
    vpc::internal::SoundStart(false);
    if (!vpc::audio::AudioIsOpen()) GTEST_SKIP() << "SDL has no disk audio driver here";
    vpc::internal::SpeechStart(false, true);
  }
  void TearDown() override {
    vpc::internal::SpeechStop();
    vpc::internal::SoundStop();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::remove(raw_path_.c_str());
  }
  std::vector<float> Recording() {
    vpc::internal::SpeechStop();
    vpc::internal::SoundStop();
    return sound_test::RecordedSamples(raw_path_);
  }
  std::string raw_path_;
};

TEST_F(VoiceRecordingTest, AWordIsSpeechOfItsLengthWithCleanEdges) {
  vpc::DelayMicros(100000);
  vpc::Say("grasshopper");
  vpc::DelayMicros(2000000);
  const uint64_t latency_us = vpc::audio::AudioLastSpeechLatencyMicros();
  std::vector<float> samples = Recording();
  Heard heard = Measure(samples);
  ASSERT_GE(heard.first, 0) << "nothing was heard";
  const double length_ms = (heard.last - heard.first + 1) * 1000.0 / kSampleRate_hz;
  double energy = 0.0;
  for (int i = heard.first; i <= heard.last; ++i) energy += samples[i] * samples[i];
  const double rms = std::sqrt(energy / (heard.last - heard.first + 1));
  std::cout << "grasshopper: " << length_ms << " ms, peak " << heard.peak << ", rms "
            << 20 * std::log10(rms) << " dBFS, heard " << latency_us / 1000.0
            << " ms after it was said\n";
  // Three syllables: more than a blip, less than a sentence.
  EXPECT_GT(length_ms, 400.0);
  EXPECT_LT(length_ms, 1800.0);
  EXPECT_GT(20 * std::log10(rms), -30.0) << "too quiet to be speech";
  EXPECT_LT(heard.peak, 1.0f);
  EXPECT_LT(LargestStep(samples, heard.first - 10, 60), 0.05f) << "a click at the start";
  EXPECT_LT(LargestStep(samples, heard.last - 50, 60), 0.05f) << "a click at the end";
  // Heard at all; how soon is bench/voice_bench.cpp's to measure (a timed
  // bound here fails on a busy machine or under the sanitizers).
  EXPECT_GT(latency_us, 0u);
}

TEST_F(VoiceRecordingTest, MixesWithAToneBelowFullScaleAndACutFadesOut) {
  vpc::DelayMicros(100000);
  // A tone over the whole of a long text, at the speaker's full level.
  vpc::OutPort(vpc::kPortPitCommand, 0xB6);
  vpc::OutPort(vpc::kPortPitChannel2, 1809 & 0xFF);
  vpc::OutPort(vpc::kPortPitChannel2, 1809 >> 8);
  vpc::OutPort(vpc::kPortSystemControl, 0x03);
  vpc::Say("Pick the second word to make one word. Then press enter.");
  vpc::DelayMicros(900000);
  vpc::OutPort(vpc::kPortSystemControl, 0x00);  // the tone stops, the voice goes on
  vpc::DelayMicros(300000);
  vpc::StopSpeaking();  // mid-word
  vpc::DelayMicros(400000);
  std::vector<float> samples = Recording();
  Heard heard = Measure(samples);
  ASSERT_GE(heard.first, 0) << "nothing was heard";
  const double length_ms = (heard.last - heard.first + 1) * 1000.0 / kSampleRate_hz;
  std::cout << "tone and voice: " << length_ms << " ms, peak " << heard.peak << "\n";
  EXPECT_LT(heard.peak, 1.0f) << "the mix clips";
  // Cut after about 1.2 s of a text of several seconds.
  EXPECT_LT(length_ms, 1600.0);
  EXPECT_LT(LargestStep(samples, heard.last - 50, 60), 0.05f) << "the cut clicks";
}

TEST_F(VoiceRecordingTest, MutingSilencesTheVoiceAtOnce) {
  vpc::DelayMicros(100000);
  vpc::Say("Pick the second word to make one word. Then press enter.");
  vpc::DelayMicros(600000);
  const uint64_t muted_us = vpc::Micros();
  vpc::internal::SetSoundEnabled(false);  // F12
  vpc::DelayMicros(1500000);
  vpc::internal::SetSoundEnabled(true);  // what was left of the text is not heard
  vpc::DelayMicros(300000);
  std::vector<float> samples = Recording();
  Heard heard = Measure(samples);
  ASSERT_GE(heard.first, 0) << "nothing was heard before the mute";
  const double heard_ms = (heard.last - heard.first + 1) * 1000.0 / kSampleRate_hz;
  std::cout << "heard " << heard_ms << " ms of a text muted " << (muted_us - 100000) / 1000.0
            << " ms after it was said\n";
  EXPECT_LT(heard_ms, 1000.0) << "the voice went on after the mute";
}

// Context switches of every thread of the process but this one: a thread
// that sleeps on a condition or a lock makes none.
long OtherThreadsSwitches() {
  long total = 0;
  const std::string self = std::to_string(gettid());
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    if (task.path().filename() == self) continue;
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
          line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
        total += std::atol(line.c_str() + line.find(':') + 1);
      }
    }
  }
  return total;
}

TEST_F(VoiceRecordingTest, AfterAWordTheVoiceAndTheDeviceIdleAtZero) {
  vpc::Say("cat");
  bool asleep = false;
  for (int waited_ms = 0; waited_ms < 3000 && !asleep; waited_ms += 5) {
    vpc::DelayMicros(5000);
    asleep = vpc::audio::AudioAsleep();
  }
  ASSERT_TRUE(asleep) << "the audio device is still awake after the word";
  const long before = OtherThreadsSwitches();
  vpc::DelayMicros(500000);
  const long switches = OtherThreadsSwitches() - before;
  std::cout << "other threads in half a second of silence: " << switches << " context switches\n";
  EXPECT_LE(switches, 2) << "the synthesizer's or the audio thread wakes in silence";
}

}  // namespace
