// The two pages of instructions, the guide figure stepping down beside each
// new paragraph.
#include "affixgame/game.h"

namespace affixgame {

namespace screen = vpc::screen4;

namespace {

constexpr int kFigureX = 230;
constexpr int kFirstParagraphRow = 7;
constexpr int kLineWidth = 28;

// Prints one paragraph from `row` on; returns the row of the next one,
// leaving one empty row between them.
int PrintParagraph(int paragraph, int row) {
  PrintWrapped(InstructionTexts[paragraph], row, kLineWidth, 1, 1);
  return screen::CursorRow() + 1;
}

void MoveFigure(int from_y, int to_y) {
  PutSprite(kFigureX, from_y, PointLeft, PutAction::kXor);
  PutSprite(kFigureX, to_y, PointLeft, PutAction::kXor);
}

}  // namespace

void ShowInstructions() {
  screen::Locate(3, 3);
  PutSprite(kFigureX, 40, PointLeft, PutAction::kXor);
  screen::Print("I N S T R U C T I O N S", true);

  int row = kFirstParagraphRow;
  for (int i = 1; i <= 4; ++i) {
    row = PrintParagraph(i, row);
    Pause();
    if (i < 4) MoveFigure(30 * i + 10, 30 * i + 40);
  }
  ContinuePrompt();
  ClearBelowRow(kFirstParagraphRow);

  row = kFirstParagraphRow;
  PutSprite(kFigureX, 50, PointLeft, PutAction::kXor);
  for (int j = 1; j <= 3; ++j) {
    row = PrintParagraph(j + 4, row);
    Pause();
    if (j < 3) MoveFigure(40 * j + 10, 40 * j + 50);
  }
  ContinuePrompt();
  screen::ClearScreen();
  ShowTitle();
}

}  // namespace affixgame
