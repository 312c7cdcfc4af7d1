// The game's main flow: start-up, the opening dialogue and the end.
#include <cmath>

#include "affixgame/game.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/machine.h"

namespace affixgame {

std::string FirstName;
std::string LastName;
int TurnOrder[22];
int Level = 1;
int WordCount = 2;
int TurnNumber = 0;
int TargetEntry = 1;
int TurnsDone = 0;
int Score = 0;
int EscQuit = 0;
std::string LastKey;
uint16_t TextImage[kTextImageWords];

namespace s4 = vpc::screen4;

namespace {

constexpr int kExitFileFailure = 1;
constexpr double kReportSeconds = 3.0;  // long enough to read a report in a window

[[noreturn]] void StopWithReport(const char* line) {
  vpc::ConsoleWrite(line);
  WaitSeconds(kReportSeconds);
  vpc::Exit(kExitFileFailure);
}

}  // namespace

void SetUpScreen() {
  s4::Init();
}

void MakeTurnOrder() {
  bool taken[kWordEntries + 1] = {};
  for (int& cell : TurnOrder) cell = 0;
  for (int i = 1; i <= kWordEntries; ++i) {
    int j = RandomPick(kWordEntries);
    while (taken[j]) j = RandomPick(kWordEntries);
    taken[j] = true;
    TurnOrder[i] = j;
  }
}

void ReadWordCount() {
  for (;;) {
    const int digit = ReadDigit('0', '9');
    if (digit == 0) continue;  // the 0 stays on the screen
    if (digit == 1) {
      ReadDigit('0', '0');
      WordCount = 10;
    } else {
      WordCount = digit;
    }
    return;
  }
}

void OpeningDialogue() {
  PutSprite(220, 90, PointLeftHigh);
  PrintAt(8, 2, "Do you want instructions (Y/N) ", false);
  vpc::DropTypeAhead();  // keys pressed during the title are not an answer
  const std::string answer = AskYesNo();
  ClearBelowRow(7);
  if (answer == "y" || answer == "Y") {
    ShowInstructions();
    ClearBelowRow(6);
  }
  PrintAt(8, 2, "OK, " + FirstName + ", let's get started!");
  PutSprite(220, 130, PointLeft);
  PrintAt(12, 2, "Which level do you want?");
  for (int level = 1; level <= kLevels; ++level) {
    PrintAt(13 + level, 4, "Level " + LevelNumberLabels[level] + LevelNames[level]);
  }
  PrintAt(18, 2, "Your choice? (1-3) ", false);
  Level = ReadDigit('1', '3');
  PrintAt(20, 2, "How many words? (2-10) ", false);
  ReadWordCount();
}

void StartGame() {
  SetUpScreen();
  if (!ReadPlayerFile(&FirstName, &LastName)) {
    StopWithReport("Error: cannot read the names in OUT.DAT\n");
  }
  s4::Randomize(static_cast<uint32_t>(std::lround(vpc::TimeOfDaySeconds() * 100)));
  MakeTurnOrder();
  LoadWordTables();
  TurnNumber = 0;
  LoadSprites();
  s4::ClearScreen();
  ShowTitle();
}

void RunGame() {
  StartGame();
  OpeningDialogue();
  if (Level == 3) RunTripleLevel();
  RunPairingLevel(Level);
}

void EndGame() {
  s4::ClearScreen();
  if (!WriteScoreFile(Score, (TurnNumber + EscQuit) * 3 - 3)) {
    StopWithReport("Error: cannot write IN.DAT\n");
  }
  vpc::Exit(0);
}

}  // namespace affixgame
