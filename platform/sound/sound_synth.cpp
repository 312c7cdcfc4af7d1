#include "platform/sound/sound_synth.h"

#include <cmath>
#include <numbers>

namespace vpc::sound {

namespace {

// Polynomial band-limited step: the correction around a jump of the wave at
// phase 0, `dt` the phase advance per sample.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double SquareSample(double phase, double dt) {
  double value = phase < 0.5 ? 1.0 : -1.0;
  value += PolyBlep(phase, dt);
  double falling = phase + 0.5;
  if (falling >= 1.0) falling -= 1.0;
  value -= PolyBlep(falling, dt);
  return value;
}

}  // namespace

void RenderSquare(SynthState* state, double hz, float* out, int count) {
  bool audible = hz > 0.0 && hz < kHighestAudible_hz;
  if (audible) {
    // From silence the wave starts at the top of a period, so its first
    // half-cycle is whole.
    if (state->gain_step == 0) state->phase = 0.0;
    state->hz = hz;
  }
  int target = audible ? kRampSamples : 0;
  double dt = state->hz / kSampleRate_hz;
  for (int i = 0; i < count; ++i) {
    if (state->gain_step < target) ++state->gain_step;
    if (state->gain_step > target) --state->gain_step;
    if (state->gain_step == 0) {
      out[i] = 0.0f;
      continue;
    }
    // Raised-cosine ramp: smooth at both of its ends.
    double ramp = 0.5 - 0.5 * std::cos(std::numbers::pi * state->gain_step / kRampSamples);
    out[i] = static_cast<float>(kPeakLevel * ramp * SquareSample(state->phase, dt));
    state->phase += dt;
    if (state->phase >= 1.0) state->phase -= 1.0;
  }
}

}  // namespace vpc::sound
