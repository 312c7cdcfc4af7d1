// Compound Words: two words that join into one. Level 1 gives the first
// word and the child picks the second from a list of four, level 2 gives the
// second and asks for the first, level 3 gives a clue and two lists. The
// words, clues, title and instructions come from the data file; the rest of
// what the child sees is gamekit's, used here by its plain names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gamekit/gamekit.h"

namespace compoundgame {

using namespace gamekit;

// ---------------------------------------------------------------------------
// The data file (words.cpp)

constexpr std::string_view kDataFile = "compound.txt";
constexpr int kOtherWords = 3;         // beside the right one in a list
constexpr int kLongestPart = 8;        // letters that fit a list box
constexpr int kLongestWord = 11;       // "Try WORD!" fits the balloon
constexpr int kLongestTitle = 25;      // inside the title frame
constexpr int kLongestLevelName = 27;  // after "   Level 1. " on the 40-column menu row
constexpr int kClueWidth = 27;         // rows 4 and 5, left of the score panel
constexpr int kInstructionCapacity = 8;
constexpr int kParagraphsPerPage = 4;  // each of at most two rows

struct CompoundWord {
  std::string word;   // the joined word
  std::string first;  // word = first + second
  std::string second;
  std::string other_firsts[kOtherWords];   // level 2 and 3: the left list's others
  std::string other_seconds[kOtherWords];  // level 1 and 3: the right list's others
  std::string clue;                        // level 3
  int line = 0;                            // its line in the data file
};

extern std::string Title;
extern std::string InstructionTexts[kInstructionCapacity];
extern int InstructionCount;
extern std::string LevelNames[kLevels + 1];
extern CompoundWord Words[kLevels + 1][kWordsPerLevel + 1];  // Words[level][1-20]

// Reads the data file from `text`. False with `error` ("compound.txt, line
// N: what") when
// it is not a complete, well-formed word file; the tables are then partly
// filled and must not be used.
bool ParseWords(std::string_view text, std::string* error);
// The data file from the current folder; a file that cannot be read or is
// not well-formed stops the program with a report, before the title.
void LoadWords();
// The no-trap rule over the loaded words: one line for each turn in which a
// wrong pick joins into a real word ("compound.txt, line 12: \"rain\" +
// \"drop\" makes \"raindrop\" ..."); none when no system word list is
// installed. LoadWords reports them on the error stream.
std::vector<std::string> WordTraps();

// ---------------------------------------------------------------------------
// Main flow (game.cpp)

[[noreturn]] void RunGame();
void StartGame();
void OpeningDialogue();
void ShowTitle();

// ---------------------------------------------------------------------------
// Turns (turns.cpp)

[[noreturn]] void RunLevel(int level);
// The lists of a turn for the word TargetEntry: the right part at a random
// place among the other words; the given part alone as its side's pick.
void BuildLists(int level);
// True when the picks make the word of the turn.
bool PicksMakeTheWord(int level);

}  // namespace compoundgame
