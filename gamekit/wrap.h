// Printing a long text over several rows, broken after a blank or at a
// hyphen; a text with no break point stops the program with "WORD TOO LONG".
#pragma once

#include <string_view>

namespace gamekit {

// From `row`, `width` columns wide, starting at start_column (0 centres a
// text that fits); spacing 1 is single spacing, otherwise double.
void PrintWrapped(std::string_view text, int row, int width, int start_column, int spacing);

}  // namespace gamekit
