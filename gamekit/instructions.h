// The instructions pager: the header "I N S T R U C T I O N S" in the title
// frame, the paragraphs page by page (28 columns wide, a 2-second pause
// after each) with the figure stepping down beside them, the continue prompt
// after each page (Esc ends the game with 0 and 0), then the title again.
#pragma once

#include <string>
#include <string_view>

namespace gamekit {

constexpr int kInstructionWidth = 28;  // columns a paragraph is wrapped to

struct InstructionPage {
  int first;        // the page's first paragraph, an index into the texts
  int count;        // paragraphs on the page
  int figure_y;     // where the figure stands before the first paragraph
  int figure_step;  // how far it steps down after each paragraph but the last
};

void ShowInstructions(const std::string texts[], const InstructionPage pages[], int page_count,
                      std::string_view title);

}  // namespace gamekit
