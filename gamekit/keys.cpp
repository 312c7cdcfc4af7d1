// Key prompts shared by every screen of the games.
#include "gamekit/keys.h"

#include "gamekit/buttons.h"
#include "gamekit/session.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/pointer.h"
#include "platform/screen4.h"
#include "platform/speaker.h"

namespace gamekit {

// WaitKey fills this on each path before it returns, so it holds the same text as the result.
std::string LastKey;

namespace {
constexpr char kEsc = 27;
}  // namespace

std::string WaitKey() {
  if (TakeOwedKey(&LastKey)) return LastKey;
  vpc::Key key;
  for (;;) {
    while (!vpc::TryReadKey(&key)) vpc::HaltForKey();
    if (!vpc::IsClick(key)) break;
    // A click types the key of the button it hits; beside them it does nothing.
    if (KeyForClick(key.x, key.y, &LastKey)) return LastKey;
  }
  // A code of 0 marks an extended key, kept as two characters with the scan code second. The
  // one-character tests in the callers then fail, so an arrow or function key is not taken for a
  // letter, a digit or Esc.
  if (key.code != 0) {
    LastKey = std::string(1, static_cast<char>(key.code));
  } else {
    LastKey = std::string{'\0', static_cast<char>(key.scan)};
  }
  return LastKey;
}

std::string AskYesNo() {
  for (;;) {
    const std::string key = WaitKey();
    if (key == "Y" || key == "y" || key == "N" || key == "n") return key;
    vpc::Beep();
  }
}

void OfferYesNo(int row, int yes_column, int no_column) {
  const Button buttons[] = {LabelButton(row, yes_column, "Y", "Y"),
                            LabelButton(row, no_column, "N", "N")};
  OfferButtons(buttons, 2);
}

bool IsYes(std::string_view key) {
  return key == "Y" || key == "y";
}

void WaitSpaceOrEsc() {
  for (;;) {
    const std::string key = WaitKey();
    if (key == " ") return;
    if (key.size() == 1 && key[0] == kEsc) {
      // Set before EndGame, since PlayRecordText reports an early end when this is 1.
      EscQuit = 1;
      EndGame();
    }
    vpc::Beep();
  }
}

// Both bounds must be digits, because the result is the distance from '0': key '7' gives 7. Only
// an accepted key is printed.
int ReadDigit(char lowest, char highest) {
  for (;;) {
    const std::string key = WaitKey();
    if (key.size() == 1 && key[0] >= lowest && key[0] <= highest) {
      vpc::screen4::Print(key, false);
      return key[0] - '0';
    }
    vpc::Beep();
  }
}

}  // namespace gamekit
