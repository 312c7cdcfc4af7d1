// The random draws of the games.
#include "gamekit/turn_order.h"

#include <algorithm>
#include <cmath>

#include "platform/screen4.h"

namespace gamekit {

int TurnOrder[kWordsPerLevel + 2];

int RandomPick(int count) {
  const int pick = static_cast<int>(std::floor(vpc::screen4::Random() * count)) + 1;
  return std::clamp(pick, 1, count);
}

void MakeTurnOrder() {
  bool taken[kWordsPerLevel + 1] = {};
  for (int& cell : TurnOrder) cell = 0;
  for (int i = 1; i <= kWordsPerLevel; ++i) {
    int j = RandomPick(kWordsPerLevel);
    while (taken[j]) j = RandomPick(kWordsPerLevel);
    taken[j] = true;
    TurnOrder[i] = j;
  }
}

}  // namespace gamekit
