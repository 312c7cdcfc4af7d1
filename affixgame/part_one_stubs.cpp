// Placeholders for the main flow, tables and sprites while they are written.
#include "affixgame/game.h"

#include <cstdlib>

namespace affixgame {

// Defines the tables, shared state and functions of the main flow with next to no behaviour, so
// that the rest can link and run against them. Functions do nothing or return a fixed value,
// except that RunGame and EndGame end the process with status 0. A program can link these or the
// real definitions of the same names, not both.
std::string Roots1[kWordEntries + 1];
std::string Suffixes1[kWordEntries + 1];
int RootNumbers1[kPairEntryCapacity + 1];
int SuffixNumbers1[kPairEntryCapacity + 1];
std::string Roots2[kWordEntries + 1];
std::string Prefixes2[kWordEntries + 1];
int RootNumbers2[kPairEntryCapacity + 1];
int PrefixNumbers2[kPairEntryCapacity + 1];
std::string Roots3[kWordEntries + 1];
std::string Prefixes3[kWordEntries + 1];
std::string Suffixes3[kWordEntries + 1];
int RootNumbers3[kTripleEntryCapacity + 1];
int PrefixNumbers3[kTripleEntryCapacity + 1];
int SuffixNumbers3[kTripleEntryCapacity + 1];
// The entry index is sized for level 3, the largest; levels 1 and 2 use it only up to 50.
std::string Words[kTripleEntryCapacity + 1][kLevels + 1];
int AlternateCounts[kLevels + 1];
std::string InstructionTexts[kInstructionCapacity + 1];
std::string PraiseWords[kPraiseCount + 1];
std::string LevelNumberLabels[kLevels + 1];
std::string LevelNames[kLevels + 1];

std::string FirstName;
std::string LastName;
int TurnOrder[22];
int Level = 1;
int WordCount = 2;
int TurnNumber = 0;
// Entry 0 is unused in every table, so the target starts at the first real one.
int TargetEntry = 1;
int TurnsDone = 0;
int Score = 0;
int EscQuit = 0;
std::string LastKey;
uint16_t TextImage[kTextImageWords];

uint16_t PointRightLow[kPoseWords];
uint16_t PointRight[kWidePoseWords];
uint16_t PointRightHigh[kPoseWords];
uint16_t PointLeftLow[kPoseWords];
uint16_t PointLeft[kWidePoseWords];
uint16_t PointLeftHigh[kPoseWords];
uint16_t ArmsOut[kPoseWords];
uint16_t ArmsUp[kPoseWords];
uint16_t HandsOnHead[kPoseWords];

void LoadWordTables() {}
std::string TakeText() {
  return {};
}
int TakeNumber() {
  return 0;
}
void RewindContent() {}
int ContentPosition() {
  return 0;
}

// It is declared as never returning, so it must exit rather than have an empty body.
void RunGame() {
  std::exit(0);
}
void EndGame() {
  std::exit(0);
}
void SetUpScreen() {}
void MakeTurnOrder() {}
void OpeningDialogue() {}
void ReadWordCount() {}
// Fails without touching either string, so a caller finds in them what it put there.
bool ReadPlayerFile(std::string*, std::string*) {
  return false;
}
bool ReadCommaField(std::string_view, size_t*, std::string*) {
  return false;
}
bool WriteScoreFile(int, int) {
  return false;
}
std::string FormatNumber(int) {
  return {};
}

// Returns at once with an empty string and leaves LastKey alone; a loop waiting for a certain key
// would never end on it.
std::string WaitKey() {
  return {};
}
std::string AskYesNo() {
  return "N";
}
void WaitSpaceOrEsc() {}
int ReadDigit(char, char) {
  return 0;
}
void ClearBelowRow(int) {}
void PrintCentred(int, std::string_view) {}
void InvertText(int, int, int) {}
void Pause() {}
void ShortPause() {}
void WaitSeconds(double) {}
void PrintAt(int, int, std::string_view, bool) {}
// The same number every time: a loop that redraws until it finds an unused entry, as FillList
// does, would never end once 1 is taken.
int RandomPick(int) {
  return 1;
}

void LoadSprites() {}
void CaptureImage(int, int, int, int, uint16_t*) {}
void PutSprite(int, int, const uint16_t*, PutAction) {}

}  // namespace affixgame
