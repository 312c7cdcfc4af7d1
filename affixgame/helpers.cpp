// Key and screen helpers shared by every screen of the game.
#include <algorithm>
#include <cmath>

#include "affixgame/game.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/speaker.h"

namespace affixgame {

namespace s4 = vpc::screen4;

namespace {
// Reads keys, prints and clears by text cell, waits, and draws random numbers. The key functions
// all go through WaitKey, which leaves what it returns in LastKey; those that accept only some
// keys beep at any other and wait again. Rows and columns count from 1 and pixels from 0, with
// eight pixels to a cell each way.
constexpr char kEsc = 27;
constexpr double kPauseSeconds = 2.0;
constexpr double kShortPauseSeconds = 0.02;
}  // namespace

std::string WaitKey() {
  vpc::Key key;
  while (!vpc::TryReadKey(&key)) vpc::Halt();
  if (key.code != 0) {
    LastKey = std::string(1, static_cast<char>(key.code));
  } else {
    // A key without a character code becomes two characters, a zero and then its scan code, so the
    // size tests in WaitSpaceOrEsc and ReadDigit turn it away.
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

void WaitSpaceOrEsc() {
  for (;;) {
    const std::string key = WaitKey();
    if (key == " ") return;
    if (key.size() == 1 && key[0] == kEsc) {
      EscQuit = 1;
      EndGame();
    }
    vpc::Beep();
  }
}

int ReadDigit(char lowest, char highest) {
  for (;;) {
    const std::string key = WaitKey();
    if (key.size() == 1 && key[0] >= lowest && key[0] <= highest) {
      s4::Print(key, false);
      return key[0] - '0';
    }
    vpc::Beep();
  }
}

void ClearBelowRow(int row) {
  s4::FilledBox(0, 8 * row - 8, 320, 200, 0);
}

void PrintCentred(int row, std::string_view text) {
  // Ten letters start at column 15 and seven at column 17; a text equal to ResultWord goes one
  // column further right.
  int column = 20 - static_cast<int>(text.size()) / 2;
  if (text == ResultWord) ++column;
  PrintAt(row, column, text, true);
}

void InvertText(int row, int column, int length) {
  // The scratch image holds at most one screen row of cells.
  length = std::min(length, 40 - column + 1);
  // Column 38 leaves room for three cells; column 41 leaves none and returns here.
  if (length <= 0 || row < 1 || row > 25 || column < 1) return;
  const int x = 8 * (column - 1);
  const int y = 8 * (row - 1);
  CaptureImage(x, y, x + 8 * length - 1, y + 7, TextImage);
  PutSprite(x, y, TextImage, PutAction::kInvert);
}

void WaitSeconds(double seconds) {
  const double start = vpc::TimeOfDaySeconds();
  while (vpc::SecondsElapsed(start, vpc::TimeOfDaySeconds()) < seconds) vpc::Halt();
}

void Pause() {
  WaitSeconds(kPauseSeconds);
}
void ShortPause() {
  WaitSeconds(kShortPauseSeconds);
}

void PrintAt(int row, int column, std::string_view text, bool end_line) {
  s4::Locate(row, column);
  s4::Print(text, end_line);
}

int RandomPick(int count) {
  // A draw of 0.5 with a count of 4 gives floor(2.0) + 1 = 3. The count must be at least 1, or the
  // clamp has no valid range.
  const int pick = static_cast<int>(std::floor(s4::Random() * count)) + 1;
  return std::clamp(pick, 1, count);
}

}  // namespace affixgame
