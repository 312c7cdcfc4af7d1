// The game's main flow: start-up, the opening dialogue and the level.
#include "abcgame/game.h"

namespace abcgame {

void StartGame() {
  gamekit::StartGame([] { LoadWordList(kTurnFile, LoadTurnsFrom); }, BuildPoses,
                     [] { ShowTitle(kTitle); });
}

void OpeningDialogue() {
  // Level 1 puts letters in order, not words.
  constexpr CountNouns kCountNouns = {"", "turns", "words", "words"};
  RunOpening(InstructionTexts, kInstructionPages, kInstructionPageCount, kTitle, LevelLines,
             kCountNouns);
}

void RunGame() {
  StartGame();
  OpeningDialogue();
  RunOrderLevel(Level);
}

}  // namespace abcgame
