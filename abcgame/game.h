// Zov-A-Betical Order's own state and operations: its texts, its main flow,
// and its turns, in which the child puts four letters or words into ABC
// order, moving them one by one from the list on the left into the "ABC
// order" box on the right. What every game shares (screen, keys, files,
// figure, lists, score, praise, banner) is in gamekit and is used here by
// its plain names. All state is global and lives for the whole run.
#pragma once

#include <string>
#include <string_view>

#include "abcgame/turns.h"
#include "gamekit/gamekit.h"

namespace abcgame {

using namespace gamekit;

// ---------------------------------------------------------------------------
// Texts (texts.cpp)

constexpr std::string_view kTitle = "Zov-A-Betical Order";
constexpr int kInstructionCount = 7;
constexpr int kInstructionPageCount = 2;
extern const std::string InstructionTexts[kInstructionCount + 1];  // paragraphs 1-7
extern const InstructionPage kInstructionPages[kInstructionPageCount];
extern const std::string LevelLines[kLevels + 1];  // "1. Letters" ...
// The task at the top left and the headings over the two boxes.
void ShowTurnTexts(int level);

// ---------------------------------------------------------------------------
// Main flow (game.cpp)

[[noreturn]] void RunGame();
// Screen, names, the turns file (one that cannot be read stops the program
// with a report), the poses, and the title.
void StartGame();
void OpeningDialogue();

// ---------------------------------------------------------------------------
// The board of a turn (board.cpp): the four items in the left list
// (LeftList), the "ABC order" box on the right filling from the top
// (RightList), and the frames that judge a try.

extern int OrderEntries[kItems + 1];  // the left-list entries in ABC order
extern int Placed;                    // items in the ABC order box, 0-4

// The turn's items in a random order that is not already ABC order, and
// their ABC order.
void DealItems(int level, int turn);
// Both boxes afresh for a try: all four items on the left, the order box
// empty.
void DrawBoard(int level);
// The entry leaves the left list for the next line of the order box.
void MoveToOrderBox(int level, int entry);
// The whole ABC order in the order box.
void ShowRightOrder(int level);
// A wrong pick framed in red where it stands in the left list.
void FrameWrongPick(int entry);
// Green frames round the order box: the order is right.
void FrameOrderBox();
// The four items in ABC order as they are read out: "ant, bee, cat, dog."
std::string SpokenOrder();
// Where an item of the level stands in a box.
int ItemColumn(int level, Side side);

// ---------------------------------------------------------------------------
// Turns (turn.cpp)

[[noreturn]] void RunOrderLevel(int level);
// One turn's tries, from the first pick to the right order shown.
void PlayOrderTurn(int level);
// The next entry in ABC order, or 0 when all are placed.
int NextInOrder();

}  // namespace abcgame
