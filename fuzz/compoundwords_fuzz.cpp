// Compound Words' reading of its data file on arbitrary text: what it takes
// is what the game can show and judge: a title that fits its frame, one to
// eight instructions, six praise words that fit the balloon, three named
// levels of twenty words, each the join of two parts that fit a list box,
// with three other parts beside the right one, and a clue in level 3.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "compoundgame/game.h"

namespace {

[[noreturn]] void Fail() {
  std::abort();
}

bool FitsABox(const std::string& part) {
  if (part.empty() || part.size() > static_cast<size_t>(compoundgame::kLongestPart)) return false;
  for (char c : part) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

// The right part and the three others: each fits a box, no two the same.
void CheckList(const std::string& right, const std::string others[]) {
  if (!FitsABox(right)) Fail();
  for (int i = 0; i < compoundgame::kOtherWords; ++i) {
    if (!FitsABox(others[i]) || others[i] == right) Fail();
    for (int j = 0; j < i; ++j) {
      if (others[j] == others[i]) Fail();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace compoundgame;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (!ParseWords(text, &error)) {
    if (error.empty()) Fail();
    return 0;
  }
  if (!error.empty()) Fail();
  if (Title.empty() || Title.size() > static_cast<size_t>(kLongestTitle)) Fail();
  if (InstructionCount < 1 || InstructionCount > kInstructionCapacity) Fail();
  for (int i = 0; i < InstructionCount; ++i) {
    if (InstructionTexts[i].empty()) Fail();
  }
  for (int i = 1; i <= kPraiseCount; ++i) {
    if (PraiseWords[i].empty() || PraiseWords[i].size() > static_cast<size_t>(kPraiseLength)) {
      Fail();
    }
  }
  for (int level = 1; level <= kLevels; ++level) {
    if (LevelNames[level].empty() ||
        LevelNames[level].size() > static_cast<size_t>(kLongestLevelName)) {
      Fail();
    }
    for (int k = 1; k <= kWordsPerLevel; ++k) {
      const CompoundWord& entry = Words[level][k];
      if (entry.word != entry.first + entry.second) Fail();
      if (entry.word.size() > static_cast<size_t>(kLongestWord)) Fail();
      if (level != 2) CheckList(entry.second, entry.other_seconds);
      if (level != 1) CheckList(entry.first, entry.other_firsts);
      if ((level == 3) == entry.clue.empty()) Fail();
    }
  }
  return 0;
}
