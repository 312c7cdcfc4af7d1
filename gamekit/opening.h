// The opening dialogue under the title: "Do you want instructions (Y/N)",
// then the greeting with the first name, the level menu of three lines and
// "How many words? (2-10)" with its digit rules (0 waits for another digit,
// 1 must be followed by 0 for ten words).
#pragma once

#include <string>
#include <string_view>

#include "gamekit/instructions.h"

namespace gamekit {

constexpr int kLevels = 3;

// What the count question calls a turn's item at each level ("words"; a
// game whose level 1 has letters says "turns" there).
using CountNouns = std::string_view[kLevels + 1];
constexpr CountNouns kWordsAtEveryLevel = {"", "words", "words", "words"};

// Where the pointer's buttons stand (buttons.h): Y and N beside the
// instructions question; the digits two rows below their questions, three
// columns apart from column 3 (the word count's 2 first, 10 last).
constexpr int kInstructionsAnswerRow = 8;
constexpr int kInstructionsYesColumn = 35;
constexpr int kInstructionsNoColumn = 38;
constexpr int kLevelButtonRow = 20;
constexpr int kWordCountButtonRow = 22;
constexpr int DigitButtonColumn(int index) {
  return 3 + 3 * index;
}

// The whole opening: the question, the instruction pages when the player
// asks for them (then the title again), and the level and word count.
void RunOpening(const std::string instruction_texts[], const InstructionPage pages[],
                int page_count, std::string_view title, const std::string level_lines[kLevels + 1],
                const CountNouns& count_nouns = kWordsAtEveryLevel);

// The question with the figure pointing at it; the answer is not echoed.
// Clears from row 7 down and returns true for Y.
bool AskForInstructions();
// The greeting, the level menu ("Level " and level_lines[1..3]) and the two
// questions ("How many words? (2-10)", with the level's noun); sets Level and
// WordCount.
void AskLevelAndWordCount(const std::string level_lines[kLevels + 1],
                          const CountNouns& count_nouns = kWordsAtEveryLevel);
// The word count's digits, at the text cursor.
void ReadWordCount();

}  // namespace gamekit
