// The game's material: the turns of its three levels, four letters or words
// each, and the praise words, read at start from the data file ABCORDER.TXT
// (a teacher can read and change it); and the ABC order that decides every
// pick.
#pragma once

#include <string>
#include <string_view>

#include "gamekit/attempt.h"
#include "gamekit/opening.h"
#include "gamekit/turn_order.h"

namespace abcgame {

constexpr int kItems = 4;                                   // letters or words in a turn
constexpr int kMinTurns = 20;                               // a level needs this many turns
constexpr int kTurnCapacity = gamekit::kTurnOrderCapacity;  // and can hold this many
constexpr int kItemLength = 8;  // letters a word may have: the list boxes are 9 cells wide
constexpr size_t kTurnFileLimit = 64 * 1024;
constexpr const char* kTurnFile = "ABCORDER.TXT";

// TurnItems[level][turn][item]: turns 1 to TurnCounts[level], items 1-4,
// as the file has them.
extern std::string TurnItems[gamekit::kLevels + 1][kTurnCapacity + 1][kItems + 1];
extern int TurnCounts[gamekit::kLevels + 1];
// The praise words go into gamekit::PraiseWords, one a line under "praise",
// each at most gamekit::kPraiseLength letters.
using gamekit::kPraiseLength;

// Reads ABCORDER.TXT from the current folder. False when it cannot be read
// or holds a line that is not a turn of its level; *fault then says what and
// where, as one line for the terminal.
bool LoadTurns(std::string* fault);
// The same from the file `file`.
bool LoadTurnsFrom(std::string_view file, std::string* fault);
// The same from the file's text.
bool ParseTurns(std::string_view text, std::string* fault);
// What is wrong with the items 1-4 as a turn of the level; empty when
// nothing is. A turn has exactly one right order.
std::string TurnFault(int level, const std::string items[kItems + 1]);

// True when `a` comes before `b` in ABC order: the first letter that differs
// decides, whatever its case, and a word that ends first comes first.
bool ComesBefore(std::string_view a, std::string_view b);
// order[1..4]: the numbers of items 1-4 in ABC order.
void AbcOrder(const std::string items[kItems + 1], int order[kItems + 1]);

}  // namespace abcgame
