/*
 * Turns a script of key presses into a script of mouse clicks that makes the same choices. The
 * keys are split into tokens and read once, in the order the game asks: the instructions answer
 * and its pages, the level, the word count, then the turns. Arrow keys yield no click; they move a
 * model of the list pointer, and ENTER becomes a click on the row it has reached. That model must
 * therefore follow the game's pointer, including where it restarts after each pick or answer.
 */
#include "tests/common/click_script.h"

#include <vector>

#include "gamekit/balloon.h"
#include "gamekit/banner.h"
#include "gamekit/lists.h"
#include "gamekit/opening.h"

namespace test_common {

namespace {

// A name in angle brackets is one token, any other character is a token by itself: "n14<Up>" gives
// "n", "1", "4" and "<Up>".
std::vector<std::string> Tokens(const std::string& keys) {
  std::vector<std::string> tokens;
  for (size_t at = 0; at < keys.size();) {
    size_t end = keys[at] == '<' ? keys.find('>', at) + 1 : at + 1;
    tokens.push_back(keys.substr(at, end - at));
    at = end;
  }
  return tokens;
}

std::string ClickOn(int row, int column, const std::string& label) {
  return ClickAt(gamekit::LabelButton(row, column, label, label).area);
}

// The pointer of the lists, as gamekit's pick moves it.
struct ListPointer {
  // Entries count from 1, so slot 0 stays unused.
  bool gone[5] = {};
  int entry = 2;
  // Steps round the four entries, passing over those gone. A step of 3 is one up: from entry 1 it
  // gives (0 + 3) % 4 + 1 = 4. If all are gone, the pointer stays put.
  int Next(int from, int step) const {
    int next = from;
    for (int tries = 0; tries < 4; ++tries) {
      next = ((next - 1) + step) % 4 + 1;
      if (!gone[next]) return next;
    }
    return from;
  }
  void Start() { entry = gone[2] ? Next(2, 1) : 2; }
  void Reset() {
    for (bool& g : gone) g = false;
  }
};

bool IsAnswer(const std::string& token) {
  return token == "y" || token == "Y" || token == "n";
}

}  // namespace

std::string ClickAt(const gamekit::Area& area) {
  return "<click " + std::to_string((area.left + area.right) / 2) + " " +
         std::to_string((area.top + area.bottom) / 2) + ">";
}

std::string ClicksForKeys(const std::string& keys, Picks picks) {
  const std::vector<std::string> tokens = Tokens(keys);
  std::string clicks;
  size_t i = 0;
  // The opening.
  if (i < tokens.size() && IsAnswer(tokens[i])) {
    const bool yes = tokens[i++] != "n";
    const std::string answer = ClickOn(
        gamekit::kInstructionsAnswerRow,
        yes ? gamekit::kInstructionsYesColumn : gamekit::kInstructionsNoColumn, yes ? "Y" : "N");
    clicks += answer + answer;
    while (i < tokens.size() && tokens[i] == " ") {
      clicks += "<click 160 100>";  // anywhere on a page turns it
      ++i;
    }
  }
  if (i < tokens.size()) {
    const int level = tokens[i++][0] - '0';
    clicks += ClickOn(gamekit::kLevelButtonRow, gamekit::DigitButtonColumn(level - 1),
                      std::to_string(level));
  }
  if (i < tokens.size()) {
    // Counts run from 2, so 2 is button 0. A "1" followed by "0" is read as ten, which is button
    // 8.
    int count = tokens[i++][0] - '0';
    if (count == 1 && i < tokens.size() && tokens[i] == "0") {
      count = 10;
      ++i;
    }
    clicks += ClickOn(gamekit::kWordCountButtonRow, gamekit::DigitButtonColumn(count - 2),
                      std::to_string(count));
  }
  // The turns.
  ListPointer pointer;
  const gamekit::Side first_side =
      picks == Picks::kRightOnly ? gamekit::Side::kRight : gamekit::Side::kLeft;
  gamekit::Side side = first_side;
  pointer.Start();
  for (; i < tokens.size(); ++i) {
    const std::string& token = tokens[i];
    if (token == "<Up>" || token == "<Down>") {
      pointer.entry = pointer.Next(pointer.entry, token == "<Up>" ? 3 : 1);
    } else if (token == "<Enter>") {
      clicks += ClickAt(gamekit::EntryArea(side, pointer.entry));
      // An answer right after ENTER means the try-again question came up, so the pick was wrong
      // and its entry stays in the list.
      const bool wrong = i + 1 < tokens.size() && IsAnswer(tokens[i + 1]);
      if (picks == Picks::kLeftThenRight) {
        side = side == gamekit::Side::kLeft ? gamekit::Side::kRight : gamekit::Side::kLeft;
      } else if (picks == Picks::kLeftLeaving && !wrong) {
        pointer.gone[pointer.entry] = true;
      }
      // This has to follow the marking above, so that after a right pick of entry 2 the pointer
      // starts on 3.
      pointer.Start();
    } else if (IsAnswer(token)) {
      const bool yes = token != "n";
      clicks +=
          ClickOn(gamekit::kTryAgainAnswerRow,
                  yes ? gamekit::kTryAgainYesColumn : gamekit::kTryAgainNoColumn, yes ? "Y" : "N");
      // Either answer begins again from the first side with full lists.
      side = first_side;
      pointer.Reset();
      pointer.Start();
    } else if (token == " " || token == "<Esc>") {
      clicks += ClickAt(token == " " ? gamekit::kSpaceCap : gamekit::kEscCap);
      side = first_side;
      pointer.Reset();
      pointer.Start();
    } else {
      clicks += token;  // a shot, a wait
    }
  }
  return clicks;
}

}  // namespace test_common
