// The questions that open every game.
#include "gamekit/opening.h"

#include "gamekit/buttons.h"
#include "gamekit/figure.h"
#include "gamekit/keys.h"
#include "gamekit/player_file.h"
#include "gamekit/screen.h"
#include "gamekit/session.h"
#include "platform/keyboard.h"
#include "platform/speech.h"

namespace gamekit {

bool AskForInstructions() {
  PutSprite(220, 90, PointLeftHigh);
  PrintAt(8, 2, "Do you want instructions (Y/N) ", false);
  vpc::Say("Do you want instructions? Y or N.");
  vpc::DropTypeAhead();  // keys pressed during the title are not an answer
  // Offered after the type-ahead is dropped and withdrawn once AskYesNo has its answer, so these
  // buttons stand only while the question waits.
  OfferYesNo(kInstructionsAnswerRow, kInstructionsYesColumn, kInstructionsNoColumn);
  const std::string answer = AskYesNo();
  WithdrawButtons();
  ClearBelowRow(7);
  return IsYes(answer);
}

void RunOpening(const std::string instruction_texts[], const InstructionPage pages[],
                int page_count, std::string_view title, const std::string level_lines[kLevels + 1],
                const CountNouns& count_nouns) {
  if (AskForInstructions()) {
    ShowInstructions(instruction_texts, pages, page_count, title);
    ClearBelowRow(6);
  }
  AskLevelAndWordCount(level_lines, count_nouns);
}

namespace {

// The count is both the array index and the column step: digits 1 to 3 stand at columns 3, 6 and
// 9, and 2 to 10 at columns 3 to 27. The loop also stops at kMostButtons, so a longer range loses
// its last digits instead of overrunning the array.
void OfferDigits(int row, int first, int last) {
  Button buttons[kMostButtons];
  int count = 0;
  for (int digit = first; digit <= last && count < kMostButtons; ++digit, ++count) {
    const std::string label = std::to_string(digit);
    buttons[count] = LabelButton(row, DigitButtonColumn(count), label, label);
  }
  OfferButtons(buttons, count);
}

}  // namespace

void ReadWordCount() {
  for (;;) {
    const int digit = ReadDigit('0', '9');
    if (digit == 0) continue;  // the 0 stays on the screen
    if (digit == 1) {
      // The result can only be 0, so it is not kept. After a 1 there is no way back to another
      // count: every other digit beeps until the 0 comes.
      ReadDigit('0', '0');
      WordCount = 10;
    } else {
      WordCount = digit;
    }
    return;
  }
}

void AskLevelAndWordCount(const std::string level_lines[kLevels + 1],
                          const CountNouns& count_nouns) {
  PrintAt(8, 2, "OK, " + FirstName + ", let's get started!");
  PutSprite(220, 130, PointLeft);
  PrintAt(12, 2, "Which level do you want?");
  // Lines are indexed by level, so cell 0 is not shown; levels 1 to 3 land on rows 14 to 16.
  for (int level = 1; level <= kLevels; ++level) {
    PrintAt(13 + level, 4, "Level " + level_lines[level]);
  }
  PrintAt(18, 2, "Your choice? (1-3) ", false);
  std::string spoken = "OK, " + FirstName + ", let's get started! Which level do you want?";
  for (int level = 1; level <= kLevels; ++level) spoken += " Level " + level_lines[level] + ".";
  vpc::Say(spoken + " Your choice? 1 to 3.");
  OfferDigits(kLevelButtonRow, 1, kLevels);
  // Must come before the noun is looked up, since Level indexes count_nouns; the digit range keeps
  // it within 1 to 3.
  Level = ReadDigit('1', '3');
  // The level's digits go before the count's are offered, as both questions accept 2 and 3.
  WithdrawButtons();
  const std::string noun(count_nouns[Level]);
  PrintAt(20, 2, "How many " + noun + "? (2-10) ", false);
  vpc::Say("How many " + noun + "? 2 to 10.");
  OfferDigits(kWordCountButtonRow, 2, 10);
  ReadWordCount();
  WithdrawButtons();
}

}  // namespace gamekit
