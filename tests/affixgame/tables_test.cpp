// The word tables after the load, against the word list the game was given,
// written out entry by entry. The game carries mends of that list, applied to
// the list below in one place each and tested on their own: picks that would
// have rewarded a word their parts do not spell, taught words that are no
// English words (or no words for a child), and real words of the shown parts
// that the list refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "affixgame/game.h"

namespace affixgame {
namespace {

struct PairWordCase {
  int level, entry;
  const char* root;
  const char* affix;
  const char* word;
};
struct PairAlternateCase {
  int level, entry, root_number;
  const char* word;
  int affix_number;
};
struct TripleWordCase {
  int entry;
  const char* root;
  const char* prefix;
  const char* suffix;
  const char* word;
};
struct TripleAlternateCase {
  int entry, root_number;
  const char* word;
  int prefix_number, suffix_number;
};

// clang-format off
// Level, entry, root, affix (suffix on level 1, prefix on level 2), word.
const PairWordCase kPairWords[] = {
    {1, 1, "regulate", "-tion", "regulation"},
    {1, 2, "refresh", "-ment", "refreshment"},
    {1, 3, "allow", "-ance", "allowance"},
    {1, 4, "resist", "-ence", "resistence"},
    {1, 5, "glory", "-ify", "glorify"},
    {1, 6, "sum", "-ary", "summary"},
    {1, 7, "govern", "-or", "governor"},
    {1, 8, "tour", "-ist", "tourist"},
    {1, 9, "vote", "-er", "voter"},
    {1, 10, "person", "-al", "personal"},
    {1, 11, "actual", "-ly", "actually"},
    {1, 12, "comfort", "-able", "comfortable"},
    {1, 13, "obey", "-ent", "obedient"},
    {1, 14, "relate", "-ive", "relative"},
    {1, 15, "human", "-ity", "humanity"},
    {1, 16, "ill", "-ness", "illness"},
    {1, 17, "fuse", "-sion", "fusion"},
    {1, 18, "visual", "-ize", "visualize"},
    {1, 19, "circle", "-ar", "circular"},
    {1, 20, "free", "-dom", "freedom"},
    {2, 1, "lateral", "bi", "bilateral"},
    {2, 2, "trust", "anti", "antitrust"},
    {2, 3, "scribe", "circum", "circumscribe"},
    {2, 4, "current", "con", "concurrent"},
    {2, 5, "indicate", "contra", "contra-indicate"},
    {2, 6, "cipher", "de", "decipher"},
    {2, 7, "connect", "dis", "disconnect"},
    {2, 8, "valid", "in", "invalid"},
    {2, 9, "mural", "intra", "intramural"},
    {2, 10, "content", "mal", "malcontent"},
    {2, 11, "sense", "non", "nonsense"},
    {2, 12, "meditate", "pre", "premeditate"},
    {2, 13, "noun", "pro", "pronoun"},
    {2, 14, "fresh", "re", "refresh"},
    {2, 15, "marine", "sub", "submarine"},
    {2, 16, "natural", "super", "supernatural"},
    {2, 17, "form", "trans", "transform"},
    {2, 18, "violet", "ultra", "ultraviolet"},
    {2, 19, "angle", "tri", "triangle"},
    {2, 20, "broken", "un", "unbroken"},
};
// Level, entry, root number, word, affix number: the list as given.
const PairAlternateCase kPairAlternates[] = {
    {1, 21, 1, "regular", 19},
    {1, 22, 2, "refresher", 9},
    {1, 23, 3, "allowable", 12},
    {1, 24, 4, "resistor", 7},
    {1, 25, 4, "resister", 9},
    {1, 26, 7, "government", 2},
    {1, 27, 7, "governable", 12},
    {1, 28, 7, "governess", 16},
    {1, 29, 9, "votive", 14},
    {1, 30, 10, "personify", 5},
    {1, 31, 18, "visually", 11},
    {1, 32, 20, "freely", 11},
    {1, 33, 20, "freer", 9},
    {1, 34, 10, "personable", 12},
    {1, 35, 15, "humanize", 18},
    {1, 36, 13, "obedience", 4},
    {1, 37, 12, "comforter", 9},
    {1, 38, 11, "actuality", 15},
    {1, 39, 15, "humanist", 8},
    {1, 40, 12, "actualize", 18},
    {1, 41, 14, "relation", 1},
    {2, 21, 17, "conform", 4},
    {2, 22, 3, "describe", 6},
    {2, 23, 5, "depart", 6},
    {2, 24, 17, "deform", 6},
    {2, 25, 2, "distrust", 7},
    {2, 26, 10, "discontent", 7},
    {2, 27, 3, "inscribe", 8},
    {2, 28, 17, "inform", 8},
    {2, 29, 17, "malform", 10},
    {2, 30, 3, "prescribe", 12},
    {2, 31, 3, "proscribe", 13},
    {2, 32, 7, "reconnect", 14},
    {2, 33, 17, "reform", 14},
    {2, 34, 20, "rebroken", 14},
    {2, 35, 1, "sublateral", 15},
    {2, 36, 3, "subscribe", 15},
    {2, 37, 3, "superscribe", 16},
    {2, 38, 3, "transcribe", 17},
    {2, 39, 16, "unnatural", 20},
};
// Entry, root, prefix, suffix, word.
const TripleWordCase kTripleWords[] = {
    {1, "appear", "dis", "ance", "disappearance"},
    {2, "usual", "un", "ly", "unusually"},
    {3, "exist", "co", "ence", "co-existence"},
    {4, "humid", "de", "ify", "dehumidify"},
    {5, "able", "in", "ity", "inability"},
    {6, "locate", "re", "tion", "relocation"},
    {7, "sense", "extra", "ory", "extrasensory"},
    {8, "act", "hyper", "ive", "hyperactive"},
    {9, "resist", "ir", "ible", "irresistible"},
    {10, "close", "en", "ure", "enclosure"},
    {11, "media", "inter", "ate", "intermediate"},
    {12, "vein", "intra", "ous", "intravenous"},
    {13, "spell", "mis", "ed", "misspelled"},
    {14, "conform", "non", "ist", "nonconformist"},
    {15, "write", "under", "en", "underwritten"},
    {16, "caution", "pre", "ary", "precautionary"},
    {17, "orbit", "sub", "al", "suborbital"},
    {18, "fuse", "trans", "sion", "transfusion"},
    {19, "semite", "anti", "ic", "anti-semitic"},
    {20, "circle", "semi", "ar", "semi-circular"},
};
// Entry, root number, word, prefix number, suffix number.
const TripleAlternateCase kTripleAlternates[] = {
    {21, 1, "reappearance", 6, 1},
    {22, 1, "disappeared", 1, 13},
    {23, 3, "non-existence", 14, 3},
    {24, 3, "pre-existence", 16, 3},
    {25, 4, "re-humidify", 6, 4},
    {26, 5, "disability", 1, 5},
    {27, 6, "dislocation", 1, 6},
    {28, 6, "dislocated", 1, 13},
    {29, 6, "relocated", 6, 13},
    {30, 7, "insensitive", 5, 8},
    {31, 7, "hypersensitive", 8, 8},
    {32, 8, "reaction", 6, 6},
    {33, 8, "enacted", 10, 13},
    {34, 8, "interaction", 11, 6},
    {35, 11, "intermediary", 11, 16},
    {36, 8, "interactive", 11, 8},
    {37, 8, "underactive", 15, 8},
    {38, 8, "transaction", 18, 6},
    {39, 8, "interacted", 11, 13},
    {40, 10, "disclosure", 1, 10},
    {41, 10, "disclosed", 1, 13},
    {42, 10, "enclosed", 10, 13},
    {43, 12, "deveined", 4, 13},
    {44, 13, "respelled", 6, 13},
    {45, 15, "rewritten", 6, 15},
    {46, 8, "transacted", 18, 13},
    {47, 18, "defused", 4, 13},
    {48, 18, "infusion", 5, 18},
    {49, 18, "infused", 5, 13},
    {50, 20, "encircled", 10, 13},
    {51, 11, "remediate", 6, 11},
    {52, 15, "prewritten", 16, 15},
    {53, 15, "miswritten", 13, 15},
    {54, 10, "unclosed", 2, 13},
    {55, 11, "remedial", 6, 17},
    {56, 11, "remediation", 6, 6},
    {57, 15, "unwritten", 2, 15},
    {58, 14, "nonconformity", 14, 5},
};
// clang-format on

class TablesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RewindContent();
    LoadWordTables();
  }
};

// The third mend: "resistence" is spelled "resistance" (resist + -ance).
// Its "-ance" was entry 3's (allow, allowance), and no list may show a part
// twice, so entry 3 takes the "-ence" that obedience needs and a root that
// makes words with it and with "-able" as "allow" did: prefer.
PairWordCase MendedWord(PairWordCase c) {
  if (c.level == 1 && c.entry == 3) c = {1, 3, "prefer", "-ence", "preference"};
  if (c.level == 1 && c.entry == 4) c = {1, 4, "resist", "-ance", "resistance"};
  return c;
}

TEST_F(TablesTest, PairLevelWordEntries) {
  for (const PairWordCase& listed : kPairWords) {
    const PairWordCase c = MendedWord(listed);
    SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.entry));
    if (c.level == 1) {
      EXPECT_EQ(Roots1[c.entry], c.root);
      EXPECT_EQ(Suffixes1[c.entry], c.affix);
      EXPECT_EQ(RootNumbers1[c.entry], c.entry);
      EXPECT_EQ(SuffixNumbers1[c.entry], c.entry);
    } else {
      EXPECT_EQ(Roots2[c.entry], c.root);
      EXPECT_EQ(Prefixes2[c.entry], c.affix);
      EXPECT_EQ(RootNumbers2[c.entry], c.entry);
      EXPECT_EQ(PrefixNumbers2[c.entry], c.entry);
    }
    EXPECT_EQ(Words[c.entry][c.level], c.word);
  }
}

// The two mends, against the list as given:
// - level 1 "actualize" (entry 40) is made of root 11, actual, not root 12,
//   comfort;
// - level 2 "depart" (entry 23, root 5 "indicate" with prefix "de") is
//   dropped, so the level-2 alternates after it move up one entry and the
//   level holds 18 of them, not 19.
struct Mends {
  int level1_entry = 40;
  int level1_root_number = 11;
  const char* dropped_level2_word = "depart";
  int dropped_level2_entry = 23;
};
constexpr Mends kMends;

// Two taught words that are no English words take real words of the same
// prefix or root in their rows: re + broken becomes re + current, and
// sub + lateral becomes tri + lateral.
// The entry a row of the list ends up at after the mends; 0 when dropped.
PairAlternateCase Mended(PairAlternateCase c) {
  if (c.level == 1 && c.entry == kMends.level1_entry) c.root_number = kMends.level1_root_number;
  if (c.level == 1 && c.entry == 23) c.word = "preferable";  // root 3 is "prefer"
  if (c.level == 1 && c.entry == 36) c.affix_number = 3;     // "-ence" is suffix 3
  if (c.level == 2 && c.entry == 34) c = {2, 34, 4, "recurrent", 14};
  if (c.level == 2 && c.entry == 35) c = {2, 35, 1, "trilateral", 19};
  if (c.level == 2 && c.entry == kMends.dropped_level2_entry) c.entry = 0;
  if (c.level == 2 && c.entry > kMends.dropped_level2_entry) --c.entry;
  return c;
}

// Real words the shown parts make by the level's rule, which the list
// refused; they follow the list's own alternates.
const PairAlternateCase kAddedPairAlternates[] = {
    {1, 42, 1, "regulator", 7},   {1, 43, 15, "humanly", 11},  {1, 44, 7, "governance", 4},
    {1, 45, 15, "humanness", 16}, {1, 46, 3, "preferment", 2}, {2, 39, 15, "ultramarine", 18},
};

constexpr int kListedAlternates[kLevels + 1] = {0, 21, 19, 38};
constexpr int kMendedAlternates[kLevels + 1] = {0, 26, 19, 53};

TEST_F(TablesTest, PairLevelAlternateEntries) {
  int listed_rows[kLevels + 1] = {};
  int mended_rows[kLevels + 1] = {};
  for (const PairAlternateCase& listed : kPairAlternates) {
    ++listed_rows[listed.level];
    const PairAlternateCase c = Mended(listed);
    if (c.entry == 0) continue;
    ++mended_rows[c.level];
    SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.entry) + " " + c.word);
    EXPECT_EQ(Words[c.entry][c.level], c.word);
    EXPECT_EQ(c.level == 1 ? RootNumbers1[c.entry] : RootNumbers2[c.entry], c.root_number);
    EXPECT_EQ(c.level == 1 ? SuffixNumbers1[c.entry] : PrefixNumbers2[c.entry], c.affix_number);
  }
  for (const PairAlternateCase& c : kAddedPairAlternates) {
    ++mended_rows[c.level];
    SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.entry) + " " + c.word);
    EXPECT_EQ(Words[c.entry][c.level], c.word);
    EXPECT_EQ(c.level == 1 ? RootNumbers1[c.entry] : RootNumbers2[c.entry], c.root_number);
    EXPECT_EQ(c.level == 1 ? SuffixNumbers1[c.entry] : PrefixNumbers2[c.entry], c.affix_number);
  }
  for (int level = 1; level <= 2; ++level) {
    EXPECT_EQ(listed_rows[level], kListedAlternates[level]);
    EXPECT_EQ(mended_rows[level], AlternateCounts[level]);
  }
}

TEST_F(TablesTest, TheTwoMendsOfTheList) {
  EXPECT_EQ(Words[40][1], "actualize");
  EXPECT_EQ(Roots1[RootNumbers1[40]], "actual");
  EXPECT_EQ(Suffixes1[SuffixNumbers1[40]], "-ize");
  for (int k = 1; k <= kPairEntryCapacity; ++k) EXPECT_NE(Words[k][2], "depart") << k;
  EXPECT_EQ(Words[22][2], "describe");
  EXPECT_EQ(Words[23][2], "deform");
  EXPECT_EQ(Words[38][2], "unnatural");
  EXPECT_EQ(AlternateCounts[2], kListedAlternates[2] - 1 + 1);  // less depart, and ultramarine
}

TEST_F(TablesTest, ResistanceIsSpelledRightFromItsParts) {
  EXPECT_EQ(Words[4][1], "resistance");
  EXPECT_EQ(Roots1[4] + Suffixes1[4].substr(1), "resistance");
  EXPECT_EQ(Words[3][1], "preference");
  EXPECT_EQ(Roots1[3] + Suffixes1[3].substr(1), "preference");
  EXPECT_EQ(Words[23][1], "preferable");
  EXPECT_EQ(Roots1[RootNumbers1[23]] + Suffixes1[SuffixNumbers1[23]].substr(1), "preferable");
  EXPECT_EQ(Words[36][1], "obedience");
  EXPECT_EQ(Suffixes1[SuffixNumbers1[36]], "-ence");
  for (int level = 1; level <= kLevels; ++level) {
    for (int k = 1; k <= kPairEntryCapacity; ++k) EXPECT_NE(Words[k][level], "resistence") << k;
  }
}

// A list draws its parts from entries 1-20: one text twice in a part column
// could show it twice in one list.
TEST_F(TablesTest, NoPartColumnHoldsATextTwice) {
  const std::string* columns[] = {Roots1, Suffixes1, Roots2,   Prefixes2,
                                  Roots3, Prefixes3, Suffixes3};
  for (const std::string* column : columns) {
    for (int a = 1; a <= kWordEntries; ++a) {
      for (int b = a + 1; b <= kWordEntries; ++b) EXPECT_NE(column[a], column[b]) << a << " " << b;
    }
  }
}

// Level 3 entry 19 taught a word about hatred to children; it takes an anti-
// word a child knows, made of words a child knows. Entry 25 taught a made
// word (re + humid + ify); it takes a real word of its prefix.
TripleWordCase MendedWord(TripleWordCase c) {
  if (c.entry == 19) c = {19, "clock", "anti", "wise", "anticlockwise"};
  return c;
}
TripleAlternateCase Mended(TripleAlternateCase c) {
  if (c.entry == 25) c = {25, 1, "reappeared", 6, 13};
  return c;
}
// Real words of a root and two shown affixes that the list refused.
const TripleAlternateCase kAddedTripleAlternates[] = {
    {59, 3, "coexisted", 3, 13},   {60, 3, "preexisted", 16, 13}, {61, 5, "disabled", 1, 13},
    {62, 5, "enabled", 10, 13},    {63, 7, "dissension", 1, 18},  {64, 7, "insensible", 5, 9},
    {65, 8, "inactive", 5, 8},     {66, 8, "reactive", 6, 8},     {67, 8, "reacted", 6, 13},
    {68, 8, "underacted", 15, 13}, {69, 8, "inaction", 5, 6},     {70, 16, "incautious", 5, 12},
    {71, 18, "refused", 6, 13},    {72, 18, "refusal", 6, 17},    {73, 18, "transfused", 18, 13},
};

TEST_F(TablesTest, TripleLevelEntries) {
  for (const TripleWordCase& listed : kTripleWords) {
    const TripleWordCase c = MendedWord(listed);
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(Roots3[c.entry], c.root);
    EXPECT_EQ(Prefixes3[c.entry], c.prefix);
    EXPECT_EQ(Suffixes3[c.entry], c.suffix);
    EXPECT_EQ(Words[c.entry][3], c.word);
    EXPECT_EQ(RootNumbers3[c.entry], c.entry);
    EXPECT_EQ(PrefixNumbers3[c.entry], c.entry);
    EXPECT_EQ(SuffixNumbers3[c.entry], c.entry);
  }
  EXPECT_EQ(static_cast<int>(std::size(kTripleAlternates)), kListedAlternates[3]);
  std::vector<TripleAlternateCase> mended;
  for (const TripleAlternateCase& listed : kTripleAlternates) mended.push_back(Mended(listed));
  mended.insert(mended.end(), std::begin(kAddedTripleAlternates), std::end(kAddedTripleAlternates));
  EXPECT_EQ(static_cast<int>(mended.size()), AlternateCounts[3]);
  for (const TripleAlternateCase& c : mended) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(Words[c.entry][3], c.word);
    EXPECT_EQ(RootNumbers3[c.entry], c.root_number);
    EXPECT_EQ(PrefixNumbers3[c.entry], c.prefix_number);
    EXPECT_EQ(SuffixNumbers3[c.entry], c.suffix_number);
  }
}

TEST_F(TablesTest, CountsAndEmptyCellsBeyondTheLastEntry) {
  for (int level = 1; level <= kLevels; ++level) {
    EXPECT_EQ(AlternateCounts[level], kMendedAlternates[level]);
  }
  const int last[4] = {0, 46, 39, 73};
  for (int level = 1; level <= 3; ++level) {
    for (int k = last[level] + 1; k <= kTripleEntryCapacity; ++k) {
      EXPECT_EQ(Words[k][level], "") << level << "/" << k;
    }
  }
  for (int k = 0; k <= kTripleEntryCapacity; ++k) EXPECT_EQ(Words[k][0], "");
  for (int k = 47; k <= kPairEntryCapacity; ++k) {
    EXPECT_EQ(RootNumbers1[k] + SuffixNumbers1[k], 0);
  }
  for (int k = 40; k <= kPairEntryCapacity; ++k) {
    EXPECT_EQ(RootNumbers2[k] + PrefixNumbers2[k], 0);
  }
  for (int k = 74; k <= kTripleEntryCapacity; ++k) {
    EXPECT_EQ(RootNumbers3[k] + PrefixNumbers3[k] + SuffixNumbers3[k], 0);
  }
}

bool StartsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A pick is rewarded with the word of its entry, so every word must be
// spelled from the parts its numbers name.
TEST_F(TablesTest, EveryWordIsSpelledFromItsParts) {
  for (int k = 1; k <= kWordEntries + AlternateCounts[1]; ++k) {
    const std::string& word = Words[k][1];
    EXPECT_TRUE(StartsWith(word, Roots1[RootNumbers1[k]].substr(0, 3))) << word;
    EXPECT_TRUE(EndsWith(word, Suffixes1[SuffixNumbers1[k]].substr(1))) << word;
  }
  for (int k = 1; k <= kWordEntries + AlternateCounts[2]; ++k) {
    const std::string& word = Words[k][2];
    EXPECT_TRUE(StartsWith(word, Prefixes2[PrefixNumbers2[k]])) << word;
    EXPECT_TRUE(EndsWith(word, Roots2[RootNumbers2[k]])) << word;
  }
  for (int k = 1; k <= kWordEntries + AlternateCounts[3]; ++k) {
    std::string word = Words[k][3];
    std::erase(word, '-');
    EXPECT_TRUE(StartsWith(word, Prefixes3[PrefixNumbers3[k]])) << word;
    EXPECT_TRUE(EndsWith(word, Suffixes3[SuffixNumbers3[k]])) << word;
    EXPECT_NE(word.find(Roots3[RootNumbers3[k]].substr(0, 2)), std::string::npos) << word;
  }
}

TEST_F(TablesTest, TextsOfTheInstructionsAndMenu) {
  const char* instructions[] = {
      "Help me put prefixes and suffixes with root words so that I can increase my vocabulary.",
      "Each list on the screen has four prefixes, suffixes, or root words.",
      "If you match one from each list on the first try, you get 3 points.",
      "If you try a second time, you can earn 1 point.",
      "With Level 1 you are to match suffixes with the root words; Level 2 deals with prefixes "
      "and root words.",
      "Level 3 gets a little complicated.  You must match a prefix AND a suffix to the root "
      "that you are given.",
      "You may find a dictionary helpful, particularly with Level 3.",
      "",
      "",
      ""};
  for (int i = 1; i <= kInstructionCapacity; ++i)
    EXPECT_EQ(InstructionTexts[i], instructions[i - 1]);
  const char* praise[] = {"Great!",      "Fantastic!", "Super!",
                          "Nice going!", "Yes! Yes!",  "That's great!"};
  for (int i = 1; i <= kPraiseCount; ++i) EXPECT_EQ(PraiseWords[i], praise[i - 1]);
  EXPECT_EQ(LevelNumberLabels[1], "1. ");
  EXPECT_EQ(LevelNumberLabels[2], "2. ");
  EXPECT_EQ(LevelNumberLabels[3], "3. ");
  EXPECT_EQ(LevelNames[1], "Suffixes");
  EXPECT_EQ(LevelNames[2], "Prefixes");
  EXPECT_EQ(LevelNames[3], "Suffixes and Prefixes");
}

TEST_F(TablesTest, LoadTakesEveryWordItemAndLeavesTheSpriteSection) {
  // The list's 494 items, less the three of "depart", and the added words'.
  EXPECT_EQ(ContentPosition(), 494 - 3 + 6 * 3 + 15 * 4);
  const int position = ContentPosition();
  EXPECT_EQ(TakeNumber(), 51);  // the height that begins the first pose block
  EXPECT_EQ(TakeNumber(), -32766);
  RewindContent();
  LoadWordTables();
  EXPECT_EQ(ContentPosition(), position);
}

}  // namespace
}  // namespace affixgame
