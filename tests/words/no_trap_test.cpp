// The no-trap rule's spellings and its report, on a small word list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gamekit/no_trap.h"

namespace gamekit {
namespace {

struct SpellingCase {
  const char* prefix;
  const char* root;
  const char* suffix;
  const char* spelling;  // one of the spellings the join may take
};

TEST(JoinedSpellings, TakeTheUsualSpellingRules) {
  const SpellingCase cases[] = {
      {"", "human", "ly", "humanly"},
      {"", "regulate", "or", "regulator"},
      {"", "sum", "ary", "summary"},
      {"", "glory", "ify", "glorify"},
      {"", "circle", "ar", "circular"},
      {"in", "able", "ity", "inability"},
      {"trans", "fuse", "sion", "transfusion"},
      {"in", "act", "tion", "inaction"},
      {"under", "write", "en", "underwritten"},
      {"co", "exist", "ence", "co-existence"},
      {"inter", "media", "ate", "intermediate"},
      {"re", "current", "", "recurrent"},
      {"dis", "sense", "sion", "dissension"},
      {"re", "locate", "tion", "relocation"},
  };
  for (const SpellingCase& c : cases) {
    const std::vector<std::string> spellings = JoinedSpellings(c.prefix, c.root, c.suffix);
    EXPECT_NE(std::find(spellings.begin(), spellings.end(), c.spelling), spellings.end())
        << c.prefix << " + " << c.root << " + " << c.suffix;
  }
}

TEST(TrapOfTurn, NamesTheFirstWrongPickThatMakesAWord) {
  SetKnownWords("Summer\nhumanly\nrainbow\nsummer\nrecurrent\r\nvotary\n");
  EXPECT_EQ(TrapOfTurn({{"", "human", "er"}, {"", "human", "ly"}}),
            "\"human\" + \"ly\" makes \"humanly\"");
  EXPECT_EQ(TrapOfTurn({{"re", "current", ""}}), "\"re\" + \"current\" makes \"recurrent\"");
  EXPECT_EQ(TrapOfTurn({{"rain", "bow", "", true}}), "\"rain\" + \"bow\" makes \"rainbow\"");
  // A compound joins as it is: no spelling rule applies.
  EXPECT_EQ(TrapOfTurn({{"sum", "er", "", true}}), "");
  // Named exceptions and names written with a capital do not count.
  EXPECT_EQ(TrapOfTurn({{"", "sum", "er"}, {"", "vote", "ary"}}, {"summer", "votary"}), "");
  SetKnownWords("Summer\n");
  EXPECT_EQ(TrapOfTurn({{"", "sum", "er"}}), "");
  EXPECT_FALSE(IsKnownWord(""));
  SetKnownWords("");
  EXPECT_EQ(TrapOfTurn({{"", "human", "ly"}}), "");
}

}  // namespace
}  // namespace gamekit
