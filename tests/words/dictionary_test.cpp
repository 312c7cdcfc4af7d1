// Every word a child reads in the games is spelled right: each is in Debian's
// American English word list, letter case aside. In Compound Words no other
// word of a list joins the given word into a real word, and in level 3 no
// pair of the two lists but the clue's does, or a child who found such a word
// would be told it is wrong. In Zov-A-Betical Order no two items of a turn
// are equal, so that each turn has exactly one right order. The affix game's
// words that the list lacks are named below, each with why it stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "abcgame/game.h"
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

// A level-3 clue gives neither answer word away (nor a word made from it,
// as "toothbrush" holds "tooth"), and a child of seven reads it at a glance:
// at most eight words.
TEST_F(CompoundWords, LevelThreeCluesHoldNeitherAnswerWord) {
  using namespace compoundgame;
  for (int k = 1; k <= kWordsPerLevel; ++k) {
    const CompoundWord& word = Words[3][k];
    const std::set<std::string> clue_words = WordsOf(word.clue);
    EXPECT_LE(std::count(word.clue.begin(), word.clue.end(), ' ') + 1, 8) << word.clue;
    for (const std::string& clue_word : clue_words) {
      for (const std::string& answer : {word.first, word.second}) {
        EXPECT_FALSE(Lower(clue_word).starts_with(answer))
            << word.word << ": \"" << word.clue << "\" holds " << answer;
      }
    }
  }
}

// The rule as the game checks it when it loads its file.
TEST_F(CompoundWords, TheGamesOwnCheckFindsNoTrap) {
  ASSERT_TRUE(gamekit::LoadKnownWords());
  for (const std::string& trap : compoundgame::WordTraps()) ADD_FAILURE() << trap;
}

class AbcOrderWords : public Dictionary {
 protected:
  void SetUp() override {
    Dictionary::SetUp();
    std::string fault;
    ASSERT_TRUE(abcgame::ParseTurns(
        test_common::ReadWhole(std::string(WORDSKILLS_DATA_DIR) + "/abcorder.txt"), &fault))
        << fault;
  }
};

// The title is the game's name, a made word; everything else is checked.
TEST_F(AbcOrderWords, EveryWordIsInTheWordList) {
  using namespace abcgame;
  std::set<std::string> texts;
  for (int i = 1; i <= kInstructionCount; ++i) texts.insert(InstructionTexts[i]);
  for (int i = 1; i <= kPraiseCount; ++i) texts.insert(PraiseWords[i]);
  for (int level = 1; level <= kLevels; ++level) texts.insert(LevelLines[level]);
  int words = 0;
  for (int level = 2; level <= kLevels; ++level) {
    for (int turn = 1; turn <= TurnCounts[level]; ++turn) {
      for (int n = 1; n <= kItems; ++n) {
        EXPECT_TRUE(Known(TurnItems[level][turn][n]))
            << TurnItems[level][turn][n] << " (level " << level << ")";
        ++words;
      }
    }
  }
  for (const std::string& text : texts) {
    for (const std::string& word : WordsOf(text)) {
      EXPECT_TRUE(Known(word)) << word << " in: " << text;
    }
  }
  std::printf("%d words of levels 2 and 3 checked\n", words);
}

TEST_F(AbcOrderWords, EachTurnHasExactlyOneRightOrder) {
  using namespace abcgame;
  for (int level = 1; level <= kLevels; ++level) {
    EXPECT_GE(TurnCounts[level], kMinTurns);
    for (int turn = 1; turn <= TurnCounts[level]; ++turn) {
      const std::string* items = TurnItems[level][turn];
      // Every order of the four that reads from first to last.
      int places[kItems] = {1, 2, 3, 4};
      int right_orders = 0;
      do {
        bool right = true;
        for (int k = 0; k + 1 < kItems; ++k) {
          right = right && !ComesBefore(items[places[k + 1]], items[places[k]]);
        }
        right_orders += right;
      } while (std::next_permutation(places, places + kItems));
      EXPECT_EQ(right_orders, 1) << "level " << level << " turn " << turn << ": " << items[1];
    }
  }
}

// What each level asks: single capitals; different first letters; one first
// letter, with the second letter deciding, or the third where the second is
// the same.
TEST_F(AbcOrderWords, EachTurnIsDecidedWhereItsLevelSays) {
  using namespace abcgame;
  for (int level = 1; level <= kLevels; ++level) {
    for (int turn = 1; turn <= TurnCounts[level]; ++turn) {
      const std::string* items = TurnItems[level][turn];
      for (int m = 1; m <= kItems; ++m) {
        for (int n = m + 1; n <= kItems; ++n) {
          const std::string& a = items[m];
          const std::string& b = items[n];
          size_t differ = 0;
          while (differ < a.size() && differ < b.size() && a[differ] == b[differ]) ++differ;
          const size_t lowest = level == 3 ? 1 : 0;
          const size_t highest = level == 3 ? 2 : 0;
          EXPECT_TRUE(differ >= lowest && differ <= highest &&
                      differ < std::min(a.size(), b.size()))
              << "level " << level << ": " << a << " and " << b << " differ at letter "
              << differ + 1;
        }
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
    {"superscribe", "a rare word the list leaves out (it has superscript)"},
    {"co-existence", "the list spells it as one word, coexistence"},
    {"semi-circular", "the list spells it as one word, semicircular"},
    {"non-existence", "the list spells it as one word, nonexistence"},
    {"pre-existence", "the list spells it as one word, preexistence"},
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

namespace {

// No pick of the parts a level shows makes a real word that is not taught
// as right (the rule's own exceptions are named beside it, with why).
TEST_F(Dictionary, NoShownPickOfTheAffixGameMakesAWordItDoesNotTeach) {
  using namespace affixgame;
  RewindContent();
  LoadWordTables();
  ASSERT_TRUE(gamekit::LoadKnownWords());
  for (const std::string& trap : TableTraps()) ADD_FAILURE() << trap;
}

}  // namespace
