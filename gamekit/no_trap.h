// The no-trap rule: in a turn, no pick but the right ones may make a real
// word, or a child who found one would be told it is wrong. The words are
// the system's word list, where one is installed; the spellings are the ones
// English gives parts when they are joined.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gamekit {

// Loads the system's word list once; false when none is installed (the
// rule then goes unchecked).
bool LoadKnownWords();
// Tests: these words instead, one a line.
void SetKnownWords(std::string_view list);
// A word of small letters (and hyphens) that the list holds as written; a
// word the list writes with a capital is a name, not a word a pick makes.
bool IsKnownWord(std::string_view word);

// Every spelling that `root` may take between a prefix and a suffix (either
// may be empty; neither has its hyphen): joined as they are, with a hyphen
// after the prefix, a final e or a dropped before a vowel, y turned to i, the
// last consonant doubled, le turned to il or ul, and the last letters
// dropped before -sion and -tion.
std::vector<std::string> JoinedSpellings(std::string_view prefix, std::string_view root,
                                         std::string_view suffix);

// One pick of a turn: the parts in the order they are read. A compound is
// two words put together as they are (with or without a hyphen).
struct Pick {
  std::string prefix, root, suffix;
  bool compound = false;
};

// The first known word the pick makes, "" when it makes none. Spellings in
// `not_answers` are known not to count (an archaic form, or a word that
// only looks made of the parts) and are passed over.
std::string WordOfPick(const Pick& pick, const std::vector<std::string>& not_answers = {});

// The trap among a turn's wrong picks: "\"re\" + \"broken\" makes
// \"rebroken\"", or "" when no wrong pick makes a word.
std::string TrapOfTurn(const std::vector<Pick>& wrong_picks,
                       const std::vector<std::string>& not_answers = {});

}  // namespace gamekit
