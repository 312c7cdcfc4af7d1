// The game's main flow: start-up, the opening dialogue and the level.
#include "affixgame/game.h"

#include "platform/screen4.h"

namespace affixgame {

void ShowTitle() {
  gamekit::ShowTitle(kTitle);
}

void OpeningDialogue() {
  if (AskForInstructions()) {
    ShowInstructions();
    ClearBelowRow(6);
  }
  std::string level_lines[kLevels + 1];
  for (int level = 1; level <= kLevels; ++level) {
    level_lines[level] = LevelNumberLabels[level] + LevelNames[level];
  }
  AskLevelAndWordCount(level_lines);
}

void StartGame() {
  OpenGame();
  LoadWordTables();
  TurnNumber = 0;
  LoadSprites();
  vpc::screen4::ClearScreen();
  ShowTitle();
}

void RunGame() {
  StartGame();
  OpeningDialogue();
  if (Level == 3) RunTripleLevel();
  RunPairingLevel(Level);
}

}  // namespace affixgame
