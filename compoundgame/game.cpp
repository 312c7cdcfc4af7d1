// The game's main flow: start-up, the opening dialogue and the level.
#include <algorithm>

#include "compoundgame/game.h"

namespace compoundgame {

namespace {

// Each paragraph takes at most two rows and one empty row after it: the
// figure steps three rows down beside the next.
constexpr int kFirstFigureY = 40;
constexpr int kFigureStep = 24;

// The pages of the instructions: four paragraphs each.
int MakePages(InstructionPage pages[kInstructionCapacity / kParagraphsPerPage]) {
  int page_count = 0;
  for (int first = 0; first < InstructionCount; first += kParagraphsPerPage) {
    const int count = std::min(kParagraphsPerPage, InstructionCount - first);
    pages[page_count++] = {first, count, kFirstFigureY, kFigureStep};
  }
  return page_count;
}

}  // namespace

void ShowTitle() {
  gamekit::ShowTitle(Title);
}

void OpeningDialogue() {
  InstructionPage pages[kInstructionCapacity / kParagraphsPerPage];
  const int page_count = MakePages(pages);
  std::string level_lines[kLevels + 1];
  for (int level = 1; level <= kLevels; ++level) {
    level_lines[level] = std::to_string(level) + ". " + LevelNames[level];
  }
  RunOpening(InstructionTexts, pages, page_count, Title, level_lines);
}

void StartGame() {
  gamekit::StartGame(LoadWords, BuildPoses, ShowTitle);
}

void RunGame() {
  StartGame();
  OpeningDialogue();
  RunLevel(Level);
}

}  // namespace compoundgame
