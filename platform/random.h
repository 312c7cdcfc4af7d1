// The games' random numbers: uniform in [0, 1), from a seed, so that a run
// with the same seed (a headless run's fixed clock) repeats itself.
#pragma once

#include <cstdint>

namespace vpc {

void Randomize(uint32_t seed);
double Random();

}  // namespace vpc
