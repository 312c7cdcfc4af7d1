// The opening dialogue under the title: "Do you want instructions (Y/N)",
// then the greeting with the first name, the level menu of three lines and
// "How many words? (2-10)" with its digit rules (0 waits for another digit,
// 1 must be followed by 0 for ten words).
#pragma once

#include <string>

namespace gamekit {

constexpr int kLevels = 3;

// The question with the figure pointing at it; the answer is not echoed.
// Clears from row 7 down and returns true for Y.
bool AskForInstructions();
// The greeting, the level menu ("Level " and level_lines[1..3]) and the two
// questions; sets Level and WordCount.
void AskLevelAndWordCount(const std::string level_lines[kLevels + 1]);
// The word count's digits, at the text cursor.
void ReadWordCount();

}  // namespace gamekit
