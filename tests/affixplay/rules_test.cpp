// The rules of a turn: which picks make a word, and what the lists hold.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "affixgame/game.h"
#include "platform/random.h"

namespace affixgame {
namespace {

// Checks the word lookups and the list building directly on the loaded tables. The tables are read
// once for the whole suite. The word tests turn list texts into part numbers, look for an entry
// that joins them and compare its word, with an empty string for no match. The list test sets
// TargetEntry, calls BuildLists and reads the outcome from the globals LeftList, RightList,
// LeftPos and RightPos.
class TurnRules : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RewindContent();
    LoadWordTables();
  }
};

// The word a pick of two list texts makes on level 1 or 2, "" when none.
std::string PairWord(int level, std::string_view left, std::string_view right) {
  // The left text is resolved to its first part number and the right text to its last, so
  // FindPairEntry has to accept parts shared by several entries: "regulate" must fit both "-tion"
  // and "-ar".
  const int entry =
      FindPairEntry(level, FirstLeftPartNumber(level, left), LastRightPartNumber(level, right));
  return entry == 0 ? "" : Words[entry][level];
}

std::string TripleWord(std::string_view root, std::string_view prefix, std::string_view suffix) {
  int root_number = 0;
  // A root that is not in Roots3 leaves the number 0; with no break, a repeated root would give
  // its last entry.
  for (int k = 1; k <= kWordEntries; ++k) {
    if (Roots3[k] == root) root_number = k;
  }
  const int entry =
      FindTripleEntry(root_number, FirstLeftPartNumber(3, prefix), LastRightPartNumber(3, suffix));
  return entry == 0 ? "" : Words[entry][3];
}

struct PairCase {
  int level;
  const char* left;
  const char* right;
  const char* word;  // "" for a wrong pair
};

TEST_F(TurnRules, PairsMakeTheFirstEntryThatFits) {
  const PairCase cases[] = {
      {1, "regulate", "-tion", "regulation"},
      {1, "regulate", "-ar", "regular"},   // an alternate entry
      {1, "relate", "-tion", "relation"},  // the last alternate entry
      {1, "govern", "-ment", "government"},
      {1, "sum", "-tion", ""},
      {1, "circle", "-ary", ""},
      {2, "bi", "lateral", "bilateral"},
      {2, "dis", "trust", "distrust"},
      {2, "un", "natural", "unnatural"},  // alternate: root 16, prefix 20
      {2, "tri", "natural", ""},
      {2, "un", "broken", "unbroken"},
      {2, "re", "broken", ""},
      {2, "re", "current", "recurrent"},
      {2, "tri", "form", ""},
  };
  for (const PairCase& c : cases) {
    EXPECT_EQ(PairWord(c.level, c.left, c.right), c.word)
        << "level " << c.level << ": " << c.left << " + " << c.right;
  }
}

// The same affixes must pass or fail by root: "dis" and "ance" give "disappearance" with "appear"
// but nothing with "usual".
TEST_F(TurnRules, TriplesCountOnlyTheWordOfTheGivenRoot) {
  struct TripleCase {
    const char* root;
    const char* prefix;
    const char* suffix;
    const char* word;
  };
  const TripleCase cases[] = {
      {"locate", "dis", "ed", "dislocated"},
      {"locate", "re", "tion", "relocation"},
      {"locate", "re", "ed", "relocated"},
      {"appear", "dis", "ed", "disappeared"},
      {"close", "dis", "ed", "disclosed"},
      {"appear", "dis", "ance", "disappearance"},
      {"usual", "dis", "ance", ""},  // a word of another root
      {"usual", "un", "ly", "unusually"},
      {"act", "inter", "ed", "interacted"},
      {"spell", "dis", "ed", ""},
  };
  for (const TripleCase& c : cases) {
    EXPECT_EQ(TripleWord(c.root, c.prefix, c.suffix), c.word)
        << c.prefix << " + " << c.root << " + " << c.suffix;
  }
}

// Each list holds the target's part at LeftPos / RightPos and the parts of
// three other, different WordEntries.
TEST_F(TurnRules, ListsHoldTheTargetAndThreeOtherEntries) {
  for (int level = 1; level <= 3; ++level) {
    std::set<int> left_positions;
    for (int target = 1; target <= kWordEntries; ++target) {
      for (uint32_t seed = 1; seed <= 40; ++seed) {
        // The factor keeps the seeds of different targets apart while targets stay below 7919:
        // target 1 starts at 7920, target 2 at 7921.
        vpc::Randomize(seed * 7919 + target);
        TargetEntry = target;
        BuildLists(level);
        // These range checks are ASSERTs because the positions index the lists just below.
        ASSERT_GE(LeftPos, 1);
        ASSERT_LE(LeftPos, 4);
        ASSERT_GE(RightPos, 1);
        ASSERT_LE(RightPos, 4);
        left_positions.insert(LeftPos);
        EXPECT_EQ(LeftList[LeftPos], LeftPart(level, target));
        EXPECT_EQ(RightList[RightPos], RightPart(level, target));
        std::set<int> left_entries;
        std::set<int> right_entries;
        for (int p = 1; p <= 4; ++p) {
          // Entry numbers are recovered from the shown texts, so two cells with the same text get
          // the same number.
          const int left = FirstLeftPartNumber(level, LeftList[p]);
          const int right = LastRightPartNumber(level, RightList[p]);
          ASSERT_NE(left, 0) << LeftList[p];
          ASSERT_NE(right, 0) << RightList[p];
          if (p != LeftPos) {
            EXPECT_NE(left, target) << "level " << level << " seed " << seed;
          }
          if (p != RightPos) {
            EXPECT_NE(right, target) << "level " << level << " seed " << seed;
          }
          left_entries.insert(left);
          right_entries.insert(right);
        }
        // Sets drop duplicates, so a size of 4 means that no part stands twice in a list.
        EXPECT_EQ(left_entries.size(), 4u);
        EXPECT_EQ(right_entries.size(), 4u);
      }
    }
    // Over all targets and seeds of a level, the target's left part must have stood in each of the
    // four places.
    EXPECT_EQ(left_positions.size(), 4u) << "level " << level;
  }
}

}  // namespace
}  // namespace affixgame
