// The affix game's shared state and operations. All state is global and
// lives for the whole run; arrays keep index 0 unused, as the content does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/screen4.h"

namespace affixgame {

// ---------------------------------------------------------------------------
// Word tables and content (tables.cpp)

constexpr int kWordEntries = 20;          // canonical entries of every level
constexpr int kPairEntryCapacity = 50;    // levels 1 and 2: entries 0-50
constexpr int kTripleEntryCapacity = 60;  // level 3: entries 0-60
constexpr int kLevels = 3;
constexpr int kInstructionCapacity = 10;
constexpr int kInstructionCount = 7;
constexpr int kPraiseCount = 6;

extern std::string Roots1[kWordEntries + 1];
extern std::string Suffixes1[kWordEntries + 1];
extern int RootNumbers1[kPairEntryCapacity + 1];
extern int SuffixNumbers1[kPairEntryCapacity + 1];
extern std::string Roots2[kWordEntries + 1];
extern std::string Prefixes2[kWordEntries + 1];
extern int RootNumbers2[kPairEntryCapacity + 1];
extern int PrefixNumbers2[kPairEntryCapacity + 1];
extern std::string Roots3[kWordEntries + 1];
extern std::string Prefixes3[kWordEntries + 1];
extern std::string Suffixes3[kWordEntries + 1];
extern int RootNumbers3[kTripleEntryCapacity + 1];
extern int PrefixNumbers3[kTripleEntryCapacity + 1];
extern int SuffixNumbers3[kTripleEntryCapacity + 1];
extern std::string Words[kTripleEntryCapacity + 1][kLevels + 1];  // Words[entry][level]
extern int AlternateCounts[kLevels + 1];
extern std::string InstructionTexts[kInstructionCapacity + 1];
extern std::string PraiseWords[kPraiseCount + 1];
extern std::string LevelNumberLabels[kLevels + 1];
extern std::string LevelNames[kLevels + 1];

// Fills the arrays above from the content, front to back; leaves the content
// positioned at the sprite section.
void LoadWordTables();

// The content, consumed strictly in order (the word tables, then the sprite
// section). Taking past the end or the wrong kind of item is a content
// fault and stops the program.
std::string TakeText();
int TakeNumber();
void RewindContent();   // back to the first item (tests)
int ContentPosition();  // items taken so far

// ---------------------------------------------------------------------------
// Main flow state (game.cpp)

extern std::string FirstName;
extern std::string LastName;
extern int TurnOrder[22];  // cells 1-20: a random order of 1-20
extern int Level;
extern int WordCount;
extern int TurnNumber;
extern int TargetEntry;
extern int TurnsDone;
extern int Score;
extern int EscQuit;
extern std::string LastKey;
constexpr int kTextImageWords = 651;
extern uint16_t TextImage[kTextImageWords];

// ---------------------------------------------------------------------------
// Main flow, exchange files, key and screen helpers (game.cpp, exchange.cpp,
// helpers.cpp)

[[noreturn]] void RunGame();
[[noreturn]] void EndGame();

// Start-up steps, each on its own for the tests. StartGame runs them all,
// from the screen set-up to the title; a player file it cannot read stops
// the program with a report.
void StartGame();
void SetUpScreen();
void MakeTurnOrder();
void OpeningDialogue();
void ReadWordCount();

// OUT.DAT: first and second comma field. False (with nothing changed) when
// the file cannot be opened or read or holds fewer than two fields.
bool ReadPlayerFile(std::string* first_name, std::string* last_name);
// One comma field from `line` starting at *pos; *pos moves past the comma.
// False when there is no field left.
bool ReadCommaField(std::string_view text, size_t* pos, std::string* field);
// IN.DAT, written to a temporary file and renamed over the old one. False
// when it cannot be written.
bool WriteScoreFile(int score, int possible);
// A number in the standard number format: sign place, digits, a blank.
std::string FormatNumber(int value);

std::string WaitKey();
std::string AskYesNo();
void WaitSpaceOrEsc();
int ReadDigit(char lowest, char highest);
void ClearBelowRow(int row);
void PrintCentred(int row, std::string_view text);
void InvertText(int row, int column, int length);
void Pause();       // 2 seconds of the time of day
void ShortPause();  // 0.02 seconds
void WaitSeconds(double seconds);

// Cursor to (row, column), then print; end_line moves to the next row.
void PrintAt(int row, int column, std::string_view text, bool end_line = true);
// A whole number from 1 to count, uniform.
int RandomPick(int count);

// ---------------------------------------------------------------------------
// Sprite pictures (sprites.cpp)

using PutAction = vpc::screen4::PutAction;

constexpr int kPoseWords = 361;
constexpr int kWidePoseWords = 401;
extern uint16_t PointRightLow[kPoseWords];
extern uint16_t PointRight[kWidePoseWords];
extern uint16_t PointRightHigh[kPoseWords];
extern uint16_t PointLeftLow[kPoseWords];
extern uint16_t PointLeft[kWidePoseWords];
extern uint16_t PointLeftHigh[kPoseWords];
extern uint16_t ArmsOut[kPoseWords];
extern uint16_t ArmsUp[kPoseWords];
extern uint16_t HandsOnHead[kPoseWords];

void LoadSprites();
void CaptureImage(int x1, int y1, int x2, int y2, uint16_t* image);
void PutSprite(int x, int y, const uint16_t* image, PutAction action = PutAction::kXor);

// ---------------------------------------------------------------------------
// Title, banner and continue prompt (title.cpp)

constexpr int kKeyBannerWords = 922;
extern uint16_t KeyBannerImage[kKeyBannerWords];
extern bool KeyBannerDrawn;

void ShowTitle();
void ContinuePrompt();
void DrawKeyBanner();  // the 22 banner strings, as the first prompt draws them
void DrawString(std::string_view text);
void PlayMusic(std::string_view text);
double NoteFrequencyHz(int note);  // note 37 is middle C

// Instructions (instructions.cpp)
void ShowInstructions();

// ---------------------------------------------------------------------------
// Selection lists (lists.cpp)

enum class Side { kLeft, kRight };

extern std::string LeftList[5];
extern std::string RightList[5];
extern Side PointerSide;
extern int Cursor;

void DrawListBoxes();
void ShowListEntries(int level);
void ShowHelpLine();
void DrawPointer(Side side, int entry, int colour);
int SelectEntry(Side side);
void MoveUp();
void MoveDown();
// The text an entry shows in its list, hyphen added where the level adds one.
std::string ListEntryText(int level, Side side, int entry);

// ---------------------------------------------------------------------------
// Turns (pairing.cpp, triple.cpp)

extern bool UsedFlags[kWordEntries + 1];
extern int LeftPos;
extern int RightPos;
extern int LeftPick;
extern int RightPick;
extern int LeftPartNumber;
extern int RightPartNumber;
extern int TryCount;
extern std::string ResultWord;
extern int FrameColour;

[[noreturn]] void RunPairingLevel(int level);
[[noreturn]] void RunTripleLevel();
void BuildLists(int level);
// Part texts of WordEntry 1-20 of a level: the left part (root, prefix,
// prefix) and the right part (suffix, root, suffix).
const std::string& LeftPart(int level, int entry);
const std::string& RightPart(int level, int entry);
// The first WordEntry whose left part, and the last whose right part, is
// `text`; 0 when none is.
int FirstLeftPartNumber(int level, std::string_view text);
int LastRightPartNumber(int level, std::string_view text);
// The first entry of level 1 or 2, canonical then alternate, made of the two
// parts; of level 3, made of the root and the two affixes. 0 when none is.
int FindPairEntry(int level, int left_number, int right_number);
int FindTripleEntry(int root_number, int prefix_number, int suffix_number);
// After two wrong pairs or a "no": the target's word in the balloon.
void ShowTargetWord(int level);
// The continue prompt, the middle and lower screen cleared, the next word.
void EndTurn();

// ---------------------------------------------------------------------------
// Score and feedback (feedback.cpp)

void DrawScorePanel();
void ShowScore();
void AwardPoints();
void ShowAttempt();
void FrameText(int row, int column, int length);
void ShowBalloon(std::string_view text, int row = 8);
void BalloonLine(int row, std::string_view text);
void PrintWrapped(std::string_view text, int row, int width, int start_column, int spacing);

}  // namespace affixgame
