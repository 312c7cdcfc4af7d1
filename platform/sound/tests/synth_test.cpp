// The square wave's samples: pitch, level, click-free edges, continuity.
#include "platform/sound/sound_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using vpc::sound::kPeakLevel;
using vpc::sound::kRampSamples;
using vpc::sound::kSampleRate_hz;
using vpc::sound::RenderSquare;
using vpc::sound::SynthState;

// The state carries over between calls, so successive calls with one state give one continuous
// wave.
std::vector<float> Render(SynthState* state, double hz, int count) {
  std::vector<float> samples(count);
  RenderSquare(state, hz, samples.data(), count);
  return samples;
}

// Measures from the first rising crossing to the last, so the broken periods at either end do not
// count. Crossings at 100, 200 and 300 are two periods in 200 samples. Needs at least two
// crossings.
double RisingCrossingsPerSecond(const std::vector<float>& samples, int from) {
  int crossings = 0;
  int first = -1, last = -1;
  for (std::size_t i = from + 1; i < samples.size(); ++i) {
    if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) {
      if (first < 0) first = static_cast<int>(i);
      last = static_cast<int>(i);
      ++crossings;
    }
  }
  return (crossings - 1) * double(kSampleRate_hz) / (last - first);
}

TEST(Synth, PitchIsTheRequestedFrequency) {
  for (double hz : {32.70, 440.12, 659.58, 3951.07}) {
    SynthState state;
    std::vector<float> samples = Render(&state, hz, kSampleRate_hz);
    EXPECT_NEAR(RisingCrossingsPerSecond(samples, 0), hz, hz * 0.002) << hz;
  }
}

TEST(Synth, FullLevelIsMinusTwelveDecibelsWithoutDc) {
  SynthState state;
  std::vector<float> samples = Render(&state, 440.0, kSampleRate_hz);
  double sum = 0.0, peak = 0.0;
  for (float s : samples) {
    sum += s;
    peak = std::max(peak, double(std::fabs(s)));
  }
  // -12 dB is about a quarter of full scale; the tolerance lets the peak lie between roughly 0.23
  // and 0.27.
  EXPECT_NEAR(20.0 * std::log10(peak), -12.0, 0.6);
  EXPECT_NEAR(sum / samples.size(), 0.0, 0.001);
}

TEST(Synth, StartAndStopRampWithoutAStep) {
  SynthState state;
  std::vector<float> silence = Render(&state, 0.0, 100);
  for (float s : silence) EXPECT_EQ(s, 0.0f);
  // One state goes through silence, tone and silence, so the fall begins at the level the tone had
  // reached.
  std::vector<float> start = Render(&state, 659.58, 480);
  EXPECT_LT(std::fabs(start[0]), 0.01f * kPeakLevel);
  for (int i = 0; i < kRampSamples / 2; ++i) EXPECT_LE(std::fabs(start[i]), 0.5f * kPeakLevel);
  std::vector<float> stop = Render(&state, 0.0, 480);
  // The fall mirrors the rise: its second half is at or below half level, and from kRampSamples on
  // the samples are exactly zero.
  for (int i = kRampSamples / 2; i < kRampSamples; ++i) {
    EXPECT_LE(std::fabs(stop[i]), 0.5f * kPeakLevel);
  }
  EXPECT_LT(std::fabs(stop[kRampSamples - 2]), 0.01f * kPeakLevel);
  for (int i = kRampSamples; i < 480; ++i) EXPECT_EQ(stop[i], 0.0f);
}

TEST(Synth, FrequencyChangeKeepsThePhase) {
  SynthState state;
  Render(&state, 440.0, 1000);
  double phase = state.phase;
  std::vector<float> next = Render(&state, 880.0, 1);
  // The phase counts in periods, so one sample adds the new frequency over the sample rate to what
  // the old tone left.
  EXPECT_NEAR(state.phase, phase + 880.0 / kSampleRate_hz, 1e-9);
  EXPECT_GT(std::fabs(next[0]), 0.9f * kPeakLevel);  // no dip at the change
}

// The speaker's count of 1 asks for this frequency; the synthesizer answers with silence.
TEST(Synth, InaudiblyHighTonesAreNotPlayed) {
  SynthState state;
  std::vector<float> samples = Render(&state, 1193180.0, 1000);
  for (float s : samples) EXPECT_EQ(s, 0.0f);
}

}  // namespace
