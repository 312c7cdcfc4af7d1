// The pointer's buttons on the games' screens.
#include "gamekit/buttons.h"

#include <cmath>

#include "gamekit/frame.h"
#include "gamekit/screen.h"
#include "platform/pointer.h"
#include "platform/screen4.h"

namespace gamekit {

namespace screen = vpc::screen4;

namespace {

constexpr int kButtonFrameColour = 2;

Button g_offered[kMostButtons];
int g_offered_count = 0;
bool g_shown = false;  // the offered buttons are on the screen
std::string g_owed;    // keys of the last click still to be typed

// The label in the text colour inside a red frame; or both erased.
void DrawLabel(const Button& button, bool shown) {
  const int saved_frame = FrameColour;
  FrameColour = shown ? kButtonFrameColour : 0;
  FrameText(button.row, button.column, static_cast<int>(button.label.size()));
  FrameColour = saved_frame;
  PrintAt(button.row, button.column, shown ? button.label : std::string(button.label.size(), ' '),
          false);
}

void DrawOffered(bool shown) {
  const int row = screen::CursorRow();
  const int column = screen::CursorColumn();
  for (int i = 0; i < g_offered_count; ++i) {
    if (g_offered[i].row > 0) DrawLabel(g_offered[i], shown);
  }
  screen::Locate(row, column);
}

bool AnyToDraw() {
  for (int i = 0; i < g_offered_count; ++i) {
    if (g_offered[i].row > 0) return true;
  }
  return false;
}

}  // namespace

Button LabelButton(int row, int column, std::string_view label, std::string_view keys) {
  // The outside of the frame FrameText draws around the label.
  const int x0 = 8 * column - 14;
  const int y0 = 8 * row + 1;
  const double width = (static_cast<double>(label.size()) + 1) * 8.4;
  Button button;
  button.area = {x0 + 1, y0 - 13, static_cast<int>(std::lround(x0 - 1 + width)), y0 + 2};
  button.keys = std::string(keys);
  button.row = row;
  button.column = column;
  button.label = std::string(label);
  return button;
}

Button AreaButton(const Area& area, std::string_view keys) {
  Button button;
  button.area = area;
  button.keys = std::string(keys);
  return button;
}

void OfferButtons(const Button* buttons, int count) {
  WithdrawButtons();
  for (int i = 0; i < count && i < kMostButtons; ++i) g_offered[i] = buttons[i];
  g_offered_count = count < kMostButtons ? count : kMostButtons;
  if (!AnyToDraw()) {
    g_shown = true;  // the screen shows them itself
  } else if (vpc::PointerInUse()) {
    DrawOffered(true);
    g_shown = true;
  }
}

void WithdrawButtons() {
  if (g_shown) DrawOffered(false);
  g_shown = false;
  g_offered_count = 0;
  g_owed.clear();
}

bool KeyForClick(int x, int y, std::string* key) {
  if (!g_shown) {
    // The first click shows the buttons; it was not aimed at any.
    DrawOffered(true);
    g_shown = true;
    return false;
  }
  for (int i = 0; i < g_offered_count; ++i) {
    const Button& button = g_offered[i];
    if (!button.area.Holds(x, y) || button.keys.empty()) continue;
    *key = button.keys.substr(0, 1);
    g_owed = button.keys.substr(1);
    return true;
  }
  return false;
}

bool TakeOwedKey(std::string* key) {
  if (g_owed.empty()) return false;
  *key = g_owed.substr(0, 1);
  g_owed.erase(0, 1);
  return true;
}

int OfferedButtonCount() {
  return g_offered_count;
}

const Button& OfferedButton(int index) {
  return g_offered[index];
}

}  // namespace gamekit
