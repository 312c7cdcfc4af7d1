// The affix game's two pages of instructions: paragraphs 1-4 with the
// figure stepping 30 rows, then 5-7 stepping 40.
#include "affixgame/game.h"

namespace affixgame {

namespace {

constexpr InstructionPage kPages[] = {
    {1, 4, 40, 30},
    {5, 3, 50, 40},
};

}  // namespace

void ShowInstructions() {
  gamekit::ShowInstructions(InstructionTexts, kPages, 2, kTitle);
}

}  // namespace affixgame
