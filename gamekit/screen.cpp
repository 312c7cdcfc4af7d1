// The screen set-up and the text helpers.
#include "gamekit/screen.h"

#include <algorithm>

#include "gamekit/figure.h"
#include "gamekit/turn.h"
#include "platform/screen4.h"

namespace gamekit {

uint16_t TextImage[kTextImageWords];

namespace s4 = vpc::screen4;

void SetUpScreen() {
  s4::Init();
}

void PrintAt(int row, int column, std::string_view text, bool end_line) {
  s4::Locate(row, column);
  s4::Print(text, end_line);
}

void PrintCentred(int row, std::string_view text) {
  int column = 20 - static_cast<int>(text.size()) / 2;
  if (text == ResultWord) ++column;
  PrintAt(row, column, text, true);
}

void ClearBelowRow(int row) {
  s4::FilledBox(0, 8 * row - 8, 320, 200, 0);
}

void InvertText(int row, int column, int length) {
  // The scratch image holds at most one screen row of cells.
  length = std::min(length, 40 - column + 1);
  if (length <= 0 || row < 1 || row > 25 || column < 1) return;
  const int x = 8 * (column - 1);
  const int y = 8 * (row - 1);
  CaptureImage(x, y, x + 8 * length - 1, y + 7, TextImage);
  PutSprite(x, y, TextImage, PutAction::kInvert);
}

}  // namespace gamekit
