// Random draws: a whole number from 1 to n, and the order in which a game
// plays its 20 words, made once at start so that no word comes twice.
#pragma once

namespace gamekit {

constexpr int kWordsPerLevel = 20;
extern int TurnOrder[kWordsPerLevel + 2];  // cells 1-20: a random order of 1-20

// A whole number from 1 to count, uniform.
int RandomPick(int count);
void MakeTurnOrder();

}  // namespace gamekit
