// The affix game's own state and operations: its word tables and content,
// its main flow, and the turns of its three levels. What every game shares
// (screen, keys, files, figure, lists, score, feedback, banner) is in
// gamekit and is used here by its plain names. All state is global and
// lives for the whole run; arrays keep index 0 unused, as the content does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gamekit/gamekit.h"

namespace affixgame {

using namespace gamekit;

// ---------------------------------------------------------------------------
// Word tables (tables.cpp) and the content they are loaded from (content.cpp)

constexpr int kWordEntries = kWordsPerLevel;  // canonical entries of every level
constexpr int kPairEntryCapacity = 50;        // levels 1 and 2: entries 0-50
constexpr int kTripleEntryCapacity = 80;      // level 3: entries 0-80
constexpr int kInstructionCapacity = 10;
constexpr int kInstructionCount = 7;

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
extern std::string LevelNumberLabels[kLevels + 1];
extern std::string LevelNames[kLevels + 1];
// The praise words are loaded into gamekit's PraiseWords.

// Fills the arrays above from the content, front to back; leaves the content
// positioned at the sprite section.
void LoadWordTables();

// The no-trap rule over the loaded tables: one line for each pick of shown
// parts that spells a real word the tables do not teach ("level 1: \"human\"
// + \"ly\" makes \"humanly\""); none when no system word list is installed.
std::vector<std::string> TableTraps();
// Reports each of them on the error stream.
void CheckTables();

// The content, consumed strictly in order (the word tables, then the sprite
// section). Taking past the end or the wrong kind of item is a content
// fault and stops the program.
std::string TakeText();
int TakeNumber();
void RewindContent();   // back to the first item (tests)
int ContentPosition();  // items taken so far

// The guide figure's poses from the content's sprite section.
void LoadSprites();

// ---------------------------------------------------------------------------
// Main flow (game.cpp)

[[noreturn]] void RunGame();

// Start-up steps, each on its own for the tests. StartGame runs them all,
// from the screen set-up to the title; a player file it cannot read stops
// the program with a report.
void StartGame();
void OpeningDialogue();
constexpr std::string_view kTitle = "Prefixes & Suffixes";
void ShowTitle();  // kTitle in the title frame
void ShowInstructions();

// ---------------------------------------------------------------------------
// The lists' entries of a level (lists.cpp)

void ShowListEntries(int level);
// The text an entry shows in its list, hyphen added where the level adds one.
std::string ListEntryText(int level, Side side, int entry);

// ---------------------------------------------------------------------------
// Turns (turn.cpp, pairing.cpp, triple.cpp)

extern bool UsedFlags[kWordEntries + 1];
extern int LeftPos;
extern int RightPos;
extern int LeftPartNumber;
extern int RightPartNumber;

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

}  // namespace affixgame
