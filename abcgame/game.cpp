// The game's main flow: start-up, the opening dialogue and the level.
#include "abcgame/game.h"

#include "platform/screen4.h"

namespace abcgame {

void StartGame() {
  OpenGame();
  std::string fault;
  if (!LoadTurns(&fault)) StopWithReport(("Error: " + fault + "\n").c_str());
  TurnNumber = 0;
  BuildPoses();
  vpc::screen4::ClearScreen();
  ShowTitle(kTitle);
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
