// Two frames around a printed word: green (1) for a right answer, red (2)
// for a wrong pick.
#pragma once

namespace gamekit {

extern int FrameColour;

// Around the text at (row, column) of `length` cells, in FrameColour.
void FrameText(int row, int column, int length);

}  // namespace gamekit
