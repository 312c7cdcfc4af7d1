// The instruction pages, the guide figure stepping down beside each new
// paragraph.
#include "gamekit/instructions.h"

#include "gamekit/banner.h"
#include "gamekit/figure.h"
#include "gamekit/pauses.h"
#include "gamekit/screen.h"
#include "gamekit/title.h"
#include "gamekit/wrap.h"
#include "platform/screen4.h"
#include "platform/speech.h"

namespace gamekit {

namespace screen = vpc::screen4;

namespace {

constexpr int kFigureX = 230;
constexpr int kFirstParagraphRow = 7;

// Prints one paragraph from `row` on; returns the row of the next one,
// leaving one empty row between them.
int PrintParagraph(const std::string& paragraph, int row) {
  PrintWrapped(paragraph, row, kInstructionWidth, 1, 1);
  return screen::CursorRow() + 1;
}

void MoveFigure(int from_y, int to_y) {
  PutSprite(kFigureX, from_y, PointLeft, PutAction::kXor);
  PutSprite(kFigureX, to_y, PointLeft, PutAction::kXor);
}

}  // namespace

void ShowInstructions(const std::string texts[], const InstructionPage pages[], int page_count,
                      std::string_view title) {
  for (int p = 0; p < page_count; ++p) {
    const InstructionPage& page = pages[p];
    if (p > 0) ClearBelowRow(kFirstParagraphRow);  // the last page, its figure and banner go
    int figure_y = page.figure_y;
    PutSprite(kFigureX, figure_y, PointLeft, PutAction::kXor);
    // The header replaces the title; the frame stays and frames it.
    if (p == 0) PrintAt(3, 3, "I N S T R U C T I O N S");
    // The whole page is read out as it starts to come.
    std::string spoken;
    for (int k = 0; k < page.count; ++k) spoken += texts[page.first + k] + " ";
    vpc::Say(spoken);
    int row = kFirstParagraphRow;
    for (int k = 0; k < page.count; ++k) {
      row = PrintParagraph(texts[page.first + k], row);
      Pause();
      if (k < page.count - 1) {
        MoveFigure(figure_y, figure_y + page.figure_step);
        figure_y += page.figure_step;
      }
    }
    ContinuePrompt(true);
  }
  screen::ClearScreen();
  ShowTitle(title);
}

}  // namespace gamekit
