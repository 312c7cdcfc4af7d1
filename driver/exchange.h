// The exchange files in the run's working folder, read by the rules the
// launcher reads them with (launcher/exchange_format.h), in whatever letter
// case a program wrote them.
#pragma once

#include "launcher/exchange_format.h"
#include "tools/progress/history.h"

namespace driver {

// in.dat's score and possible score: two whole numbers, neither negative.
bool ReadScore(int* score, int* possible);

// out.dat's first and last name; false when there is no out.dat.
bool ReadNames(launcher::NameFields* names);

// play.dat, what the game tells the history besides its score, into the
// level, words and time of *game; false, with them left unknown, when
// there is none (a game of the user's own) or it is not what the games
// write.
bool ReadPlayRecord(progress::Game* game);

// No score, and no play record, survives from before a game.
void RemoveScore();

}  // namespace driver
