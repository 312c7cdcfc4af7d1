/*
 * Checks from a fixed seed that the numbers stay in range, average near one half and repeat after
 * reseeding.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

namespace {

TEST(Random, IsUniformInTheUnitIntervalAndRepeatsFromItsSeed) {
  vpc::Randomize(12345);
  int buckets[20] = {};
  double sum = 0;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) {
    const double r = vpc::Random();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    sum += r;
    ++buckets[static_cast<int>(r * 20)];
  }
  EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
  // Each bucket expects 1000 draws, so 850 to 1150 pass.
  for (int b : buckets) EXPECT_NEAR(b, kDraws / 20, 150);
  vpc::Randomize(12345);
  const double first = vpc::Random();
  vpc::Randomize(12345);
  EXPECT_EQ(vpc::Random(), first);
}

}  // namespace
