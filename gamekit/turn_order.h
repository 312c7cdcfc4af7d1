// Random draws: a whole number from 1 to n, and the order in which a game
// plays its words or turns, made so that none comes twice in a game.
#pragma once

namespace gamekit {

constexpr int kWordsPerLevel = 20;
constexpr int kTurnOrderCapacity = 40;  // a level may have up to this many turns
// Cells 1 to the count of the last MakeTurnOrder: a random order of 1 to
// that count; the other cells stay 0.
extern int TurnOrder[kTurnOrderCapacity + 2];

// A whole number from 1 to count, uniform.
int RandomPick(int count);
// At start, for the 20 words of every level; a game whose levels have other
// counts makes it again once the level is known (count at most
// kTurnOrderCapacity).
void MakeTurnOrder(int count = kWordsPerLevel);

}  // namespace gamekit
