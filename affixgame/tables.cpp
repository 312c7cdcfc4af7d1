// The word tables, filled once at start-up from the content.
#include "affixgame/game.h"

namespace affixgame {

// Holds the word tables and fills them in one pass over the content. Each level has its canonical
// entries first, then a count and that many alternates, which follow on in the same arrays. Since
// each item is taken once and in order, the sequence of calls is the content's format: moving one
// call shifts everything after it.
std::string Roots1[kWordEntries + 1];
std::string Suffixes1[kWordEntries + 1];
int RootNumbers1[kPairEntryCapacity + 1];
int SuffixNumbers1[kPairEntryCapacity + 1];
std::string Roots2[kWordEntries + 1];
std::string Prefixes2[kWordEntries + 1];
int RootNumbers2[kPairEntryCapacity + 1];
int PrefixNumbers2[kPairEntryCapacity + 1];
std::string Roots3[kWordEntries + 1];
std::string Prefixes3[kWordEntries + 1];
std::string Suffixes3[kWordEntries + 1];
int RootNumbers3[kTripleEntryCapacity + 1];
int PrefixNumbers3[kTripleEntryCapacity + 1];
int SuffixNumbers3[kTripleEntryCapacity + 1];
std::string Words[kTripleEntryCapacity + 1][kLevels + 1];
int AlternateCounts[kLevels + 1];
std::string InstructionTexts[kInstructionCapacity + 1];
std::string LevelNumberLabels[kLevels + 1];
std::string LevelNames[kLevels + 1];

void LoadWordTables() {
  for (int k = 1; k <= kWordEntries; ++k) {
    // A canonical entry's parts carry its own number, so one search over the number arrays finds
    // canonical and alternate entries alike.
    SuffixNumbers1[k] = k;
    RootNumbers1[k] = k;
    Roots1[k] = TakeText();
    Suffixes1[k] = TakeText();
    Words[k][1] = TakeText();
  }
  AlternateCounts[1] = TakeNumber();
  // With 20 canonical entries, a count of 3 fills entries 21 to 23; the arrays have room for 30
  // alternates.
  for (int k = kWordEntries + 1; k <= kWordEntries + AlternateCounts[1]; ++k) {
    RootNumbers1[k] = TakeNumber();
    Words[k][1] = TakeText();
    SuffixNumbers1[k] = TakeNumber();
  }

  for (int k = 1; k <= kWordEntries; ++k) {
    PrefixNumbers2[k] = k;
    RootNumbers2[k] = k;
    // The root comes first in the content although this level shows it on the right.
    Roots2[k] = TakeText();
    Prefixes2[k] = TakeText();
    Words[k][2] = TakeText();
  }
  AlternateCounts[2] = TakeNumber();
  for (int k = kWordEntries + 1; k <= kWordEntries + AlternateCounts[2]; ++k) {
    RootNumbers2[k] = TakeNumber();
    Words[k][2] = TakeText();
    PrefixNumbers2[k] = TakeNumber();
  }

  for (int k = 1; k <= kWordEntries; ++k) {
    RootNumbers3[k] = k;
    PrefixNumbers3[k] = k;
    SuffixNumbers3[k] = k;
    Roots3[k] = TakeText();
    Prefixes3[k] = TakeText();
    Suffixes3[k] = TakeText();
    Words[k][3] = TakeText();
  }
  AlternateCounts[3] = TakeNumber();
  for (int k = kWordEntries + 1; k <= kWordEntries + AlternateCounts[3]; ++k) {
    // An alternate stores part numbers, not texts, and its word sits between the root's number and
    // those of the affixes.
    RootNumbers3[k] = TakeNumber();
    Words[k][3] = TakeText();
    PrefixNumbers3[k] = TakeNumber();
    SuffixNumbers3[k] = TakeNumber();
  }

  for (int i = 1; i <= kInstructionCount; ++i) InstructionTexts[i] = TakeText();
  for (int i = 1; i <= kPraiseCount; ++i) PraiseWords[i] = TakeText();
  for (int i = 1; i <= kLevels; ++i) LevelNumberLabels[i] = TakeText();
  // The last items before the sprite section, so LoadSprites has to run after this function.
  for (int i = 1; i <= kLevels; ++i) LevelNames[i] = TakeText();
}

}  // namespace affixgame
