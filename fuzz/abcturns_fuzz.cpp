// Zov-A-Betical Order's reading of its turns file on arbitrary text: a file
// is taken whole or not at all, and what it takes is what the game can show
// and judge: every level with 20 to 40 turns, every turn four items that fit
// a list box and have exactly one ABC order, and six praise words that fit
// the balloon.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "abcgame/turns.h"
#include "gamekit/attempt.h"

namespace {

[[noreturn]] void Fail() {
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace abcgame;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string fault;
  const bool taken = ParseTurns(text, &fault);
  if (taken != fault.empty()) Fail();
  for (int level = 1; level <= gamekit::kLevels; ++level) {
    const int count = TurnCounts[level];
    if (!taken) {
      if (count != 0) Fail();
      continue;
    }
    if (count < kMinTurns || count > kTurnCapacity) Fail();
    for (int turn = 1; turn <= count; ++turn) {
      const std::string* items = TurnItems[level][turn];
      if (!TurnFault(level, items).empty()) Fail();
      for (int n = 1; n <= kItems; ++n) {
        if (items[n].empty() || items[n].size() > static_cast<size_t>(kItemLength)) Fail();
      }
      int order[kItems + 1];
      AbcOrder(items, order);
      for (int k = 1; k < kItems; ++k) {
        if (!ComesBefore(items[order[k]], items[order[k + 1]])) Fail();
      }
    }
  }
  for (int i = 1; i <= gamekit::kPraiseCount; ++i) {
    if (taken == gamekit::PraiseWords[i].empty()) Fail();
    if (gamekit::PraiseWords[i].size() > static_cast<size_t>(kPraiseLength)) Fail();
  }
  return 0;
}
