// The game's main flow: start-up, the opening dialogue and the level.
#include "affixgame/game.h"

namespace affixgame {

void ShowTitle() {
  gamekit::ShowTitle(kTitle);
}

namespace {

// Paragraphs 1-4 with the figure stepping 30 rows, then 5-7 stepping 40.
constexpr InstructionPage kPages[] = {
    {1, 4, 40, 30},
    {5, 3, 50, 40},
};

// The tables, then the no-trap rule over them.
void LoadCheckedWordTables() {
  LoadWordTables();
  CheckTables();
}

}  // namespace

void ShowInstructions() {
  gamekit::ShowInstructions(InstructionTexts, kPages, 2, kTitle);
}

void OpeningDialogue() {
  std::string level_lines[kLevels + 1];
  for (int level = 1; level <= kLevels; ++level) {
    level_lines[level] = LevelNumberLabels[level] + LevelNames[level];
  }
  RunOpening(InstructionTexts, kPages, 2, kTitle, level_lines);
}

void StartGame() {
  gamekit::StartGame(LoadCheckedWordTables, LoadSprites, ShowTitle);
}

void RunGame() {
  StartGame();
  OpeningDialogue();
  if (Level == 3) RunTripleLevel();
  RunPairingLevel(Level);
}

}  // namespace affixgame
