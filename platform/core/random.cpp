#include "platform/random.h"

#include <random>

namespace vpc {

namespace {

std::mt19937 g_random;

}  // namespace

void Randomize(uint32_t seed) {
  g_random.seed(seed);
}

double Random() {
  // 53 random bits, so every double in [0, 1) of that grid is equally likely.
  const uint64_t high = g_random() >> 5;
  const uint64_t low = g_random() >> 6;
  return static_cast<double>(high * 67108864ULL + low) / 9007199254740992.0;
}

}  // namespace vpc
