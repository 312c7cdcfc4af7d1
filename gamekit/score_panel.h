// The score panel in the top right corner: "SCORE" on red over a black
// field with the points right-aligned in four columns.
#pragma once

namespace gamekit {

void DrawScorePanel();  // the panel, then the score
void ShowScore();       // Score into the panel

}  // namespace gamekit
