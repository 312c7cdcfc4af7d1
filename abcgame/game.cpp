// The game's main flow: start-up, the opening dialogue and the level.
#include "abcgame/game.h"

namespace abcgame {

void StartGame() {
  gamekit::StartGame(
      [] {
        std::string fault;
        if (!LoadTurns(&fault)) StopWithReport(("Error: " + fault + "\n").c_str());
      },
      BuildPoses, [] { ShowTitle(kTitle); });
}

void OpeningDialogue() {
  RunOpening(InstructionTexts, kInstructionPages, kInstructionPageCount, kTitle, LevelLines);
}

void RunGame() {
  StartGame();
  OpeningDialogue();
  RunOrderLevel(Level);
}

}  // namespace abcgame
