// The game's main flow: start-up, the opening dialogue and the level.
#include "abcgame/game.h"

namespace abcgame {

void StartGame() {
  gamekit::StartGame([] { LoadWordList(kTurnFile, LoadTurnsFrom); }, BuildPoses,
                     [] { ShowTitle(kTitle); });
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
