// The speaker's voice as samples: a band-limited square wave with a short
// gain ramp at its starts and stops, so that gating it never clicks.
#pragma once

namespace vpc::sound {

constexpr int kSampleRate_hz = 48000;
// Peak level of the wave: -12 dBFS, loud enough without being harsh.
constexpr float kPeakLevel = 0.25f;
// Gain ramps take 1 ms: far too short to hear as a fade, long enough that
// the edge of a tone carries no click.
constexpr int kRampSamples = kSampleRate_hz / 1000;
// Above this the wave is not played at all: nobody hears it, and every
// harmonic of it would fold back as noise.
constexpr double kHighestAudible_hz = 20000.0;

struct SynthState {
  double phase = 0.0;  // 0 to 1 through one period; runs on across frequency changes
  double hz = 0.0;     // frequency being played (kept while the ramp falls)
  int gain_step = 0;   // 0 (silent) to kRampSamples (full level)
};

// Renders `count` samples of the voice sounding `hz` (0: silent). A change of
// frequency keeps the phase; a start or a stop ramps the gain over
// kRampSamples samples from the first sample on.
void RenderSquare(SynthState* state, double hz, float* out, int count);

}  // namespace vpc::sound
