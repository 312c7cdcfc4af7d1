// Buttons for the pointer on the games' screens: a key's label framed as
// the games frame a word, and the key that a click on it types. They are
// drawn only once the pointer is in use, so that the keyboard's player sees
// the screens as they always were; a click that hits none does nothing.
#pragma once

#include <string>
#include <string_view>

namespace gamekit {

// A screen rectangle in pixels, edges included.
struct Area {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

struct Button {
  Area area;         // where a click takes it
  std::string keys;  // what it types: one key, or "10" for the word count
  int row = 0;       // the framed label's text cell (0: nothing drawn,
  int column = 0;    // the screen shows the button already)
  std::string label;
};

constexpr int kMostButtons = 10;

// A framed label at a text cell; its area is the frame's outside.
Button LabelButton(int row, int column, std::string_view label, std::string_view keys);
// A place the screen draws itself (the continue banner's key caps).
Button AreaButton(const Area& area, std::string_view keys);

// The buttons the prompts answer clicks with from now on, drawn now if the
// pointer is in use, or else at the first click (which hits none of them).
// The text cursor stays where it was.
void OfferButtons(const Button* buttons, int count);
// Erases the drawn ones; clicks hit nothing after.
void WithdrawButtons();
// The key a click at (x, y) types (false when it hits no shown button),
// and the keys still owed by the last click ("10" types its 0 at the next
// prompt).
bool KeyForClick(int x, int y, std::string* key);
bool TakeOwedKey(std::string* key);
// The offered buttons, for tests.
int OfferedButtonCount();
const Button& OfferedButton(int index);

}  // namespace gamekit
