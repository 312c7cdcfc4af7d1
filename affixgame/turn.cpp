// What a turn is made of: the two lists around the target word, and the
// rules that decide whether the picked parts make a word of the level.
#include <algorithm>

#include "affixgame/game.h"

namespace affixgame {

bool UsedFlags[kWordEntries + 1];
int LeftPos = 0;
int RightPos = 0;
int LeftPartNumber = 0;
int RightPartNumber = 0;

namespace {

// The last entry a level's number arrays can hold; a count beyond it is a
// content fault that must not run the search off the arrays.
int LastEntry(int level) {
  const int capacity = level == 3 ? kTripleEntryCapacity : kPairEntryCapacity;
  return std::clamp(kWordEntries + AlternateCounts[level], kWordEntries, capacity);
}

const int* LeftNumbers(int level) {
  if (level == 1) return RootNumbers1;
  if (level == 2) return PrefixNumbers2;
  return PrefixNumbers3;
}

const int* RightNumbers(int level) {
  if (level == 1) return SuffixNumbers1;
  if (level == 2) return RootNumbers2;
  return SuffixNumbers3;
}

void FillList(int level, std::string* list, int target_pos,
              const std::string& (*part)(int level, int entry)) {
  std::fill(std::begin(UsedFlags), std::end(UsedFlags), false);
  UsedFlags[TargetEntry] = true;
  for (int p = 1; p <= 4; ++p) {
    if (p == target_pos) {
      list[p] = part(level, TargetEntry);
      continue;
    }
    int r = RandomPick(kWordEntries);
    while (UsedFlags[r]) r = RandomPick(kWordEntries);
    UsedFlags[r] = true;
    list[p] = part(level, r);
  }
}

}  // namespace

const std::string& LeftPart(int level, int entry) {
  if (level == 1) return Roots1[entry];
  if (level == 2) return Prefixes2[entry];
  return Prefixes3[entry];
}

const std::string& RightPart(int level, int entry) {
  if (level == 1) return Suffixes1[entry];
  if (level == 2) return Roots2[entry];
  return Suffixes3[entry];
}

int FirstLeftPartNumber(int level, std::string_view text) {
  for (int k = 1; k <= kWordEntries; ++k) {
    if (LeftPart(level, k) == text) return k;
  }
  return 0;
}

int LastRightPartNumber(int level, std::string_view text) {
  for (int k = kWordEntries; k >= 1; --k) {
    if (RightPart(level, k) == text) return k;
  }
  return 0;
}

int FindPairEntry(int level, int left_number, int right_number) {
  const int* left = LeftNumbers(level);
  const int* right = RightNumbers(level);
  for (int k = 1; k <= LastEntry(level); ++k) {
    if (left[k] == left_number && right[k] == right_number) return k;
  }
  return 0;
}

int FindTripleEntry(int root_number, int prefix_number, int suffix_number) {
  for (int k = 1; k <= LastEntry(3); ++k) {
    if (RootNumbers3[k] == root_number && PrefixNumbers3[k] == prefix_number &&
        SuffixNumbers3[k] == suffix_number) {
      return k;
    }
  }
  return 0;
}

void BuildLists(int level) {
  LeftPos = RandomPick(4);
  FillList(level, LeftList, LeftPos, LeftPart);
  RightPos = RandomPick(4);
  FillList(level, RightList, RightPos, RightPart);
}

}  // namespace affixgame
