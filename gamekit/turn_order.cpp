// The random draws of the games.
#include "gamekit/turn_order.h"

#include <algorithm>
#include <cmath>

#include "platform/random.h"

namespace gamekit {

// Cell 0 is unused, as turns count from 1, and EndTurn reads one cell past the last turn: cell 41
// after 40 turns.
int TurnOrder[kTurnOrderCapacity + 2];

int RandomPick(int count) {
  const int pick = static_cast<int>(std::floor(vpc::Random() * count)) + 1;
  return std::clamp(pick, 1, count);
}

void MakeTurnOrder(int count) {
  count = std::clamp(count, 1, kTurnOrderCapacity);
  bool taken[kTurnOrderCapacity + 1] = {};
  for (int& cell : TurnOrder) cell = 0;
  for (int i = 1; i <= count; ++i) {
    // A number already taken is drawn again; this ends because only i - 1 of the count numbers are
    // gone.
    int j = RandomPick(count);
    while (taken[j]) j = RandomPick(count);
    taken[j] = true;
    TurnOrder[i] = j;
  }
}

}  // namespace gamekit
