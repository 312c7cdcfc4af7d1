// Every word a child reads in the games is spelled right: each is in Debian's
// American English word list, letter case aside. In Compound Words no other
// word of a list joins the given word into a real word, and in level 3 no
// pair of the two lists but the clue's does, or a child who found such a word
// would be told it is wrong. The affix game's words that the list lacks are
// named below, each with why it stays.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "affixgame/game.h"
#include "compoundgame/game.h"
#include "tests/common/scratch_folder.h"

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

class Dictionary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::ifstream in(WORD_LIST);
    for (std::string line; std::getline(in, line);) words_.insert(Lower(line));
  }
  void SetUp() override {
    ASSERT_GT(words_.size(), 50000u)
        << "no word list at " WORD_LIST " (Debian's package wamerican; ./check installs it)";
  }
  static bool Known(const std::string& word) { return words_.count(Lower(word)) != 0; }
  // The words of a sentence, without its punctuation.
  static std::set<std::string> WordsOf(const std::string& text) {
    std::set<std::string> found;
    std::string word;
    for (char c : text + " ") {
      if (std::isalpha(static_cast<unsigned char>(c)) || (c == '\'' && !word.empty())) {
        word += c;
      } else if (!word.empty()) {
        found.insert(word);
        word.clear();
      }
    }
    return found;
  }
  static std::set<std::string> words_;
};
std::set<std::string> Dictionary::words_;

class CompoundWords : public Dictionary {
 protected:
  void SetUp() override {
    Dictionary::SetUp();
    std::string error;
    ASSERT_TRUE(compoundgame::ParseWords(
        test_common::ReadWhole(std::string(WORDSKILLS_DATA_DIR) + "/compound.txt"), &error))
        << error;
  }
};

TEST_F(CompoundWords, EveryWordAndJoinedWordIsInTheWordList) {
  using namespace compoundgame;
  std::set<std::string> texts = {Title};
  for (int i = 0; i < InstructionCount; ++i) texts.insert(InstructionTexts[i]);
  for (int i = 1; i <= kPraiseCount; ++i) texts.insert(PraiseWords[i]);
  for (int level = 1; level <= kLevels; ++level) {
    texts.insert(LevelNames[level]);
    for (int k = 1; k <= kWordsPerLevel; ++k) {
      const CompoundWord& word = Words[level][k];
      texts.insert({word.word, word.first, word.second, word.clue});
      for (int i = 0; i < kOtherWords; ++i) {
        if (level != 1) texts.insert(word.other_firsts[i]);
        if (level != 2) texts.insert(word.other_seconds[i]);
      }
    }
  }
  for (const std::string& text : texts) {
    for (const std::string& word : WordsOf(text))
      EXPECT_TRUE(Known(word)) << word << " in: " << text;
  }
}

TEST_F(CompoundWords, NoOtherWordOfAListJoinsTheGivenWord) {
  using namespace compoundgame;
  for (int k = 1; k <= kWordsPerLevel; ++k) {
    const CompoundWord& one = Words[1][k];
    const CompoundWord& two = Words[2][k];
    for (int i = 0; i < kOtherWords; ++i) {
      EXPECT_FALSE(Known(one.first + one.other_seconds[i])) << one.first << one.other_seconds[i];
      EXPECT_FALSE(Known(one.first + "-" + one.other_seconds[i])) << one.first;
      EXPECT_FALSE(Known(two.other_firsts[i] + two.second)) << two.other_firsts[i] << two.second;
      EXPECT_FALSE(Known(two.other_firsts[i] + "-" + two.second)) << two.second;
    }
  }
}

TEST_F(CompoundWords, InLevelThreeOnlyTheCluesPairMakesAWord) {
  using namespace compoundgame;
  for (int k = 1; k <= kWordsPerLevel; ++k) {
    const CompoundWord& word = Words[3][k];
    std::set<std::string> firsts = {word.first};
    std::set<std::string> seconds = {word.second};
    for (int i = 0; i < kOtherWords; ++i) {
      firsts.insert(word.other_firsts[i]);
      seconds.insert(word.other_seconds[i]);
    }
    for (const std::string& first : firsts) {
      for (const std::string& second : seconds) {
        if (first == word.first && second == word.second) continue;
        EXPECT_FALSE(Known(first + second)) << first + second << " beside " << word.word;
        EXPECT_FALSE(Known(first + "-" + second)) << first + "-" + second;
      }
    }
  }
}

// The affix game's words and roots that the list lacks, and why they stay:
// they are the game's content as it has always been (a hyphenated spelling
// where the list writes one word, or a rare word the list leaves out).
const std::map<std::string, const char*> kAffixExceptions = {
    {"contra-indicate", "the list spells it as one word, contraindicate"},
    {"malform", "the list has only malformed and malformation"},
    {"rebroken", "a made word the game accepts; the list has only rebroke"},
    {"sublateral", "an anatomy word the list leaves out"},
    {"superscribe", "a rare word the list leaves out (it has superscript)"},
    {"co-existence", "the list spells it as one word, coexistence"},
    {"semi-circular", "the list spells it as one word, semicircular"},
    {"non-existence", "the list spells it as one word, nonexistence"},
    {"pre-existence", "the list spells it as one word, preexistence"},
    {"re-humidify", "a made word the game accepts; the list has only humidify"},
    {"anti-semitic", "the list leaves it out (it has Semite and Semitic)"},
    {"underactive", "a medical word the list leaves out (it has overactive)"},
    {"deveined", "a cook's word the list leaves out"},
    {"remediate", "the list has only remedial and remedy"},
    {"remediation", "the list has only remedial and remedy"},
    {"prewritten", "the list leaves it out"},
    {"miswritten", "the list leaves it out"},
    {"unclosed", "the list leaves it out"},
};

TEST_F(Dictionary, AffixGameWordsAreInTheWordListOrNamedExceptions) {
  using namespace affixgame;
  RewindContent();
  LoadWordTables();
  std::set<std::string> lacking;
  for (int level = 1; level <= kLevels; ++level) {
    for (int k = 1; k <= kTripleEntryCapacity; ++k) {
      if (!Words[k][level].empty() && !Known(Words[k][level])) lacking.insert(Words[k][level]);
    }
  }
  for (int k = 1; k <= kWordEntries; ++k) {
    for (const std::string* root : {&Roots1[k], &Roots2[k], &Roots3[k]}) {
      if (!Known(*root)) lacking.insert(*root);
    }
  }
  for (const std::string& word : lacking) {
    EXPECT_TRUE(kAffixExceptions.count(word)) << word << " is not in the word list";
  }
  // An exception the list has come to know is no exception any more.
  for (const auto& [word, why] : kAffixExceptions) {
    EXPECT_TRUE(lacking.count(word)) << word << " (" << why << ") is in the word list now";
  }
}

}  // namespace
