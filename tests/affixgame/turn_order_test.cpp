// The random order of the twenty words.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "affixgame/game.h"
#include "platform/random.h"

namespace affixgame {
namespace {

// Reseeds the generator, deals a fresh order into the global TurnOrder and hands back cells 1 to
// 20 as a copy, so a test can compare or sort one order after a later deal has overwritten the
// array.
std::vector<int> OrderFromSeed(uint32_t seed) {
  vpc::Randomize(seed);
  MakeTurnOrder();
  // Two pointers make a range, end excluded: cells 1 to 20, without the spare 0 and 21.
  return {TurnOrder + 1, TurnOrder + 21};
}

TEST(TurnOrderTest, EveryWordOnceAndTheSpareCellsZero) {
  for (uint32_t seed : {0u, 1u, 3240000u, 8639999u}) {
    std::vector<int> order = OrderFromSeed(seed);
    EXPECT_EQ(TurnOrder[0], 0);
    EXPECT_EQ(TurnOrder[21], 0);
    std::sort(order.begin(), order.end());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(order[i], i + 1) << seed;
  }
}

TEST(TurnOrderTest, OtherTimesOfDayGiveOtherOrders) {
  std::set<std::vector<int>> orders;
  for (uint32_t seed = 3240000; seed < 3240020; ++seed) orders.insert(OrderFromSeed(seed));
  EXPECT_EQ(orders.size(), 20u);
}

TEST(TurnOrderTest, FirstWordsAreSpreadOverAllTwenty) {
  int firsts[21] = {};
  // 2000 orders over 20 words average 100 each; the bound is half that.
  for (uint32_t seed = 0; seed < 2000; ++seed) ++firsts[OrderFromSeed(seed)[0]];
  for (int word = 1; word <= 20; ++word) EXPECT_GT(firsts[word], 50) << word;
}

}  // namespace
}  // namespace affixgame
