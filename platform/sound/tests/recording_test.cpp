// A tone played through SDL's audio path into SDL's disk driver, then
// measured: pitch and level with sox, length and clean edges from the
// samples, gate-to-sound time from the audio thread.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/core/layers.h"
#include "platform/host/audio.h"
#include "platform/sound/sound_synth.h"
#include "platform/sound/tests/test_clock.h"
#include "platform/sound/tests/test_files.h"
#include "platform/speaker.h"

namespace {

using vpc::sound::kPeakLevel;
using vpc::sound::kSampleRate_hz;

std::string RunCommand(const std::string& command) {
  std::string output;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 512> chunk{};
    while (std::fgets(chunk.data(), chunk.size(), pipe)) output += chunk.data();
    pclose(pipe);
  }
  return output;
}

// A value of `sox ... stat`, such as "Rough   frequency".
double SoxStat(const std::string& stats, const std::string& name) {
  std::size_t at = stats.find(name);
  if (at == std::string::npos) return NAN;
  return std::atof(stats.c_str() + stats.find(':', at) + 1);
}

// Sets timer channel 2 to `count` and opens the speaker's gate, as a
// program sounding a tone does.
void GatePortTone(int count) {
  vpc::OutPort(vpc::kPortPitCommand, 0xB6);
  vpc::OutPort(vpc::kPortPitChannel2, static_cast<uint8_t>(count & 0xFF));
  vpc::OutPort(vpc::kPortPitChannel2, static_cast<uint8_t>(count >> 8));
  vpc::OutPort(vpc::kPortSystemControl, 0x03);
}

// The clock read before and after a port write that starts or ends a tone:
// a busy machine's pause inside the write leaves its moment that uncertain.
struct Edge {
  uint64_t before_us;
  uint64_t after_us;
  double uncertain_ms() const { return (after_us - before_us) / 1000.0; }
};

template <typename Write>
Edge TimedWrite(Write write) {
  const uint64_t before_us = vpc::Micros();
  write();
  return {before_us, vpc::Micros()};
}

class RecordingTest : public testing::Test {
 protected:
  void SetUp() override {
    raw_path_ = testing::TempDir() + "tone_" + std::to_string(getpid()) + ".raw";
    wav_path_ = testing::TempDir() + "tone_" + std::to_string(getpid()) + ".wav";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw_path_.c_str(), 1);
    sound_test::UseRealClock();
  }
  void TearDown() override {
    vpc::internal::SoundStop();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::remove(raw_path_.c_str());
    std::remove(wav_path_.c_str());
  }
  std::string raw_path_;
  std::string wav_path_;
};

TEST_F(RecordingTest, PortToneIsCleanInPitchLengthAndEdges) {
  vpc::internal::SoundStart(false);
  if (!vpc::audio::AudioIsOpen()) GTEST_SKIP() << "SDL has no disk audio driver here";
  vpc::DelayMicros(200000);
  const Edge on = TimedWrite([] { GatePortTone(1809); });
  vpc::DelayMicros(250000);
  const Edge off = TimedWrite([] { vpc::OutPort(vpc::kPortSystemControl, 0x00); });
  // On a busy machine the wait may oversleep; the tone lasts what the clock says.
  const uint64_t gate_on_us = on.before_us;
  double gated_ms = (off.after_us - on.before_us) / 1000.0;
  const double uncertain_ms = on.uncertain_ms() + off.uncertain_ms();
  vpc::DelayMicros(200000);
  uint64_t latency_us = vpc::audio::AudioLastStartLatencyMicros();
  // On a busy machine the audio thread falls behind, and after a stall
  // jumps ahead over part of the tone: the margins take what it was given.
  const uint64_t lag_us = vpc::audio::AudioWorstLagMicros();
  const double skipped_ms = vpc::audio::AudioSkippedMicros() / 1000.0;
  vpc::internal::SoundStop();

  std::vector<float> samples = sound_test::RecordedSamples(raw_path_);
  ASSERT_FALSE(samples.empty());
  // The tone's extent: from the first to the last sample of its wave.
  int first = -1, last = -1;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] != 0.0f) {
      if (first < 0) first = int(i);
      last = int(i);
    }
  }
  ASSERT_GE(first, 0) << "nothing was heard";
  double length_ms = (last - first + 1) * 1000.0 / kSampleRate_hz;
  // Edges ramp in and out: no sample at the ends jumps from silence.
  EXPECT_LT(std::fabs(samples[first]), 0.01f * kPeakLevel);
  EXPECT_LT(std::fabs(samples[last]), 0.01f * kPeakLevel);
  double onset_ms = first * 1000.0 / kSampleRate_hz;

  ASSERT_EQ(std::system(("sox -q -t raw -r 48000 -e floating-point -b 32 -c 1 " + raw_path_ + " " +
                         wav_path_ + " 2>/dev/null")
                            .c_str()),
            0)
      << "sox could not write the WAV file";
  // The steady part of the tone, without its ramps. Its pitch is measured
  // on the fundamental alone: the harmonics of a square wave would pull
  // sox's estimate far up.
  char trim[64];
  // (A tone cut short by a stall has less of it.)
  std::snprintf(trim, sizeof trim, " -n trim %.4f %.4f", (first + 480) / 48000.0,
                std::min(0.2, (last - first - 960) / 48000.0));
  std::string stats = RunCommand("sox " + wav_path_ + trim + " stat 2>&1");
  double mean = SoxStat(stats, "Mean    amplitude");
  double rms = SoxStat(stats, "RMS     amplitude");
  std::string fundamental = RunCommand("sox " + wav_path_ + trim + " sinc -1000 stat 2>&1");
  double hz = SoxStat(fundamental, "Rough   frequency");
  int crossings = 0, first_crossing = -1, last_crossing = -1;
  for (int i = first + 480; i < last - 480; ++i) {
    if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) {
      if (first_crossing < 0) first_crossing = i;
      last_crossing = i;
      ++crossings;
    }
  }
  double counted_hz = (crossings - 1) * 48000.0 / (last_crossing - first_crossing);
  std::string whole = RunCommand("sox " + wav_path_ + " -n stat 2>&1");
  double whole_mean = SoxStat(whole, "Mean    amplitude");

  std::cout << "gated " << gated_ms << " ms; recorded: " << hz << " Hz (sox), " << counted_hz
            << " Hz (zero crossings), " << length_ms << " ms, rms " << 20 * std::log10(rms)
            << " dBFS, mean " << mean << ", whole mean " << whole_mean << ", onset " << onset_ms
            << " ms into the stream (gate at " << gate_on_us / 1000.0 << " ms), gate-to-output "
            << latency_us / 1000.0 << " ms, lag " << lag_us / 1000.0 << " ms, skipped "
            << skipped_ms << " ms\n";
  EXPECT_NEAR(hz, 659.58, 659.58 * 0.01);
  EXPECT_NEAR(counted_hz, 659.58, 659.58 * 0.01);
  // The falling ramp adds 1 ms.
  EXPECT_NEAR(length_ms, gated_ms + 1.0, 1.0 + skipped_ms + uncertain_ms);
  EXPECT_NEAR(20 * std::log10(rms), -12.0, 1.0);
  EXPECT_NEAR(mean, 0.0, 0.002);
  EXPECT_NEAR(whole_mean, 0.0, 0.002);
  EXPECT_GT(latency_us, 0u);
  EXPECT_LT(latency_us, 30000u + lag_us);
}

// Waits on the program's clock, pumping as the machine does, until the
// device's thread sleeps; false if it is still awake after `limit_ms`, and
// as long again as the machine has held the thread back.
bool PumpUntilAsleep(int limit_ms) {
  for (int waited_ms = 0;
       waited_ms < limit_ms + static_cast<int>(vpc::audio::AudioWorstLagMicros() / 1000);
       waited_ms += 5) {
    if (vpc::audio::AudioAsleep()) return true;
    vpc::DelayMicros(5000);
  }
  return vpc::audio::AudioAsleep();
}

TEST_F(RecordingTest, DeviceSleepsInSilenceAndWakesForATone) {
  vpc::internal::SoundStart(false);
  if (!vpc::audio::AudioIsOpen()) GTEST_SKIP() << "SDL has no disk audio driver here";
  ASSERT_TRUE(PumpUntilAsleep(300)) << "awake in silence";

  const Edge on = TimedWrite([] { GatePortTone(2711); });
  EXPECT_FALSE(vpc::audio::AudioAsleep());
  vpc::DelayMicros(100000);
  EXPECT_FALSE(vpc::audio::AudioAsleep()) << "asleep while a tone sounds";
  const Edge off = TimedWrite([] { vpc::OutPort(vpc::kPortSystemControl, 0x00); });
  double gated_ms = (off.after_us - on.before_us) / 1000.0;
  const double uncertain_ms = on.uncertain_ms() + off.uncertain_ms();
  uint64_t latency_us = vpc::audio::AudioLastStartLatencyMicros();
  EXPECT_TRUE(PumpUntilAsleep(300)) << "awake after the tone";

  // A background note queued in silence wakes it as well, and is heard.
  vpc::QueueNote(440.12, 50, 0);
  EXPECT_FALSE(vpc::audio::AudioAsleep());
  EXPECT_TRUE(PumpUntilAsleep(400)) << "awake after the note";
  const uint64_t lag_us = vpc::audio::AudioWorstLagMicros();
  const double skipped_ms = vpc::audio::AudioSkippedMicros() / 1000.0;
  vpc::internal::SoundStop();

  // Two stretches of sound, each at its length and ending on silence.
  std::vector<float> samples = sound_test::RecordedSamples(raw_path_);
  std::vector<std::pair<int, int>> heard;  // first and last sample
  int quiet = 0;
  for (int i = 0; i < static_cast<int>(samples.size()); ++i) {
    if (samples[i] == 0.0f) {
      ++quiet;
      continue;
    }
    if (heard.empty() || quiet > kSampleRate_hz / 100) heard.push_back({i, i});
    heard.back().second = i;
    quiet = 0;
  }
  ASSERT_EQ(heard.size(), 2u);
  double tone_ms = (heard[0].second - heard[0].first + 1) * 1000.0 / kSampleRate_hz;
  double note_ms = (heard[1].second - heard[1].first + 1) * 1000.0 / kSampleRate_hz;
  // The falling ramp adds 1 ms.
  EXPECT_NEAR(tone_ms, gated_ms + 1.0, 2.0 + skipped_ms + uncertain_ms);
  EXPECT_NEAR(note_ms, 51.0, 2.0 + skipped_ms);
  for (const auto& [first, last] : heard) {
    EXPECT_LT(std::fabs(samples[first]), 0.01f * kPeakLevel);
    EXPECT_LT(std::fabs(samples[last]), 0.01f * kPeakLevel);
  }
  EXPECT_GT(latency_us, 0u);
  EXPECT_LT(latency_us, 30000u + lag_us);
}

// The device opens beside the program: a tone begun at once, before the
// device can have opened, is still heard whole.
TEST_F(RecordingTest, ToneBegunWhileTheDeviceOpensIsHeardWhole) {
  vpc::internal::SoundStart(false);
  const Edge on = TimedWrite([] { GatePortTone(2711); });
  vpc::DelayMicros(60000);
  const Edge off = TimedWrite([] { vpc::OutPort(vpc::kPortSystemControl, 0x00); });
  double gated_ms = (off.after_us - on.before_us) / 1000.0;
  const double uncertain_ms = on.uncertain_ms() + off.uncertain_ms();
  if (!vpc::audio::AudioIsOpen()) GTEST_SKIP() << "SDL has no disk audio driver here";
  vpc::DelayMicros(150000);
  const double skipped_ms = vpc::audio::AudioSkippedMicros() / 1000.0;
  vpc::internal::SoundStop();

  std::vector<float> samples = sound_test::RecordedSamples(raw_path_);
  int first = -1, last = -1;
  for (int i = 0; i < static_cast<int>(samples.size()); ++i) {
    if (samples[i] == 0.0f) continue;
    if (first < 0) first = i;
    last = i;
  }
  ASSERT_GE(first, 0) << "nothing was heard";
  double tone_ms = (last - first + 1) * 1000.0 / kSampleRate_hz;
  // The falling ramp adds 1 ms.
  EXPECT_NEAR(tone_ms, gated_ms + 1.0, 2.0 + skipped_ms + uncertain_ms);
  EXPECT_LT(std::fabs(samples[first]), 0.01f * kPeakLevel);
}

TEST_F(RecordingTest, SwitchedOffSoundRecordsSilence) {
  vpc::internal::SetSoundEnabled(false);
  vpc::internal::SoundStart(false);
  if (!vpc::audio::AudioIsOpen()) GTEST_SKIP() << "SDL has no disk audio driver here";
  vpc::Beep();
  vpc::internal::SoundStop();
  vpc::internal::SetSoundEnabled(true);
  std::vector<float> samples = sound_test::RecordedSamples(raw_path_);
  ASSERT_FALSE(samples.empty());
  for (float s : samples) ASSERT_EQ(s, 0.0f);
}

TEST(NoAudioDevice, RunsSilentAndSaysSoOnce) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  sound_test::UseVirtualClock();
  testing::internal::CaptureStderr();
  vpc::internal::SoundStart(false);
  vpc::Beep();
  vpc::internal::SoundStop();
  vpc::internal::SoundStart(false);
  vpc::internal::SoundStop();
  std::string errors = testing::internal::GetCapturedStderr();
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(vpc::Micros(), 250000u);
  EXPECT_EQ(errors.rfind("sound: no audio device", 0), 0u) << errors;
  EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
}

// The share of a processor the machine gives this thread now: a short
// spin's processor time over the time it took.
double ProcessorShare() {
  const auto thread_seconds = [] {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
  };
  const double cpu_start = thread_seconds();
  const auto start = std::chrono::steady_clock::now();
  while (thread_seconds() - cpu_start < 0.02) {
  }
  return 0.02 / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A device that does not answer (SDL's disk driver writing into a pipe no
// one reads: its open waits) is given up: after two seconds when the
// program asks for it, after half a second when the program ends, so that
// it still ends within a second. In child processes: the abandoned opening
// stays. Each child runs the test from its start and makes a FIFO of its
// own, which it removes before it ends; one left by an earlier run under the
// same process id is removed first.
TEST(SlowAudioDevice, IsGivenUpAndTheProgramEndsSilent) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string fifo = testing::TempDir() + "nobody_reads_" + std::to_string(getpid());
  std::remove(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  auto run = [&](bool ask, double limit_s) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", fifo.c_str(), 1);
    sound_test::UseVirtualClock();
    // A wait's wake-up comes late on a busy machine, and the work around it
    // gets only a share of a processor: both, measured here, widen the limit.
    const double share = std::max(ProcessorShare(), 0.05);
    const auto before_sleep = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const double late_s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - before_sleep).count() -
        0.05;
    const auto start = std::chrono::steady_clock::now();
    vpc::internal::SoundStart(false);
    vpc::Beep();
    const bool opened = ask && vpc::audio::AudioIsOpen();
    vpc::internal::SoundStop();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const bool given_up =
        !opened && !vpc::audio::AudioIsOpen() && seconds < limit_s / share + 4 * late_s;
    std::remove(fifo.c_str());
    std::exit(given_up ? 0 : 1);
  };
  // The limits leave room for a machine busy with other work, where a
  // wait's wake-up comes late: what matters is that the wait ends.
  EXPECT_EXIT(run(true, 6.0), testing::ExitedWithCode(0), "does not answer");
  EXPECT_EXIT(run(false, 3.0), testing::ExitedWithCode(0), "does not answer");
  std::remove(fifo.c_str());
}

TEST(Headless, NeverOpensAnAudioDevice) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  testing::internal::CaptureStderr();
  vpc::internal::SoundStart(true);
  bool opened = vpc::audio::AudioIsOpen();
  vpc::internal::SoundStop();
  std::string errors = testing::internal::GetCapturedStderr();
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(opened);
  EXPECT_EQ(errors, "");
}

}  // namespace
