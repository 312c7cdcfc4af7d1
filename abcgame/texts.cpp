// What the game says: its instructions, the level menu and the task of a
// turn, in short sentences a child of seven can read.
#include "abcgame/game.h"
#include "platform/speech.h"

namespace abcgame {

const std::string InstructionTexts[kInstructionCount + 1] = {
    "",
    "Help me put letters and words in ABC order.",
    "Use the arrow keys to move the pointer. Press ENTER to pick.",
    "Pick the one that comes first in ABC order. It goes into the box on the right.",
    "Then pick the next one, and the next.",
    "If all your picks are right, you get 3 points. If you need a second try, you get 1 point.",
    "Level 1 has letters. In Level 2, look at the first letter of each word.",
    "In Level 3, the words start with the same letter. Look at the next letter!",
};

// The figure steps down so that its stick points at each new paragraph.
const InstructionPage kInstructionPages[kInstructionPageCount] = {
    {1, 4, 34, 30},
    {5, 3, 42, 34},
};

const std::string LevelLines[kLevels + 1] = {
    "",
    "1. Letters",
    "2. First letters",
    "3. Second letters",
};

namespace {

struct TurnTexts {
  std::string_view task[2];  // rows 2 and 4
  std::string_view items;    // the left box's heading
  int items_column;
};

const TurnTexts kTurnTexts[kLevels + 1] = {
    {},
    {{"Put the letters", "in ABC order."}, "Letters", 6},
    {{"Put the words", "in ABC order."}, "Words", 6},
    {{"Put them in ABC order.", "Look at the next letter!"}, "Words", 6},
};

constexpr int kOrderHeadingColumn = 29;

}  // namespace

void ShowTurnTexts(int level) {
  const TurnTexts& texts = kTurnTexts[level];
  PrintAt(2, 2, texts.task[0]);
  PrintAt(4, 2, texts.task[1]);
  PrintAt(8, texts.items_column, texts.items);
  PrintAt(8, kOrderHeadingColumn, "ABC order");
  vpc::Say(std::string(texts.task[0]) + " " + std::string(texts.task[1]));
}

}  // namespace abcgame
