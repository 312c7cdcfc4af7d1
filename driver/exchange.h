// The exchange files in the run's working folder, read by the rules the
// launcher reads them with (launcher/exchange_format.h), in whatever letter
// case a program wrote them.
#pragma once

#include "launcher/exchange_format.h"

namespace driver {

// in.dat's score and possible score: two whole numbers, neither negative.
bool ReadScore(int* score, int* possible);

// out.dat's first and last name; false when there is no out.dat.
bool ReadNames(launcher::NameFields* names);

// No score survives from before a game.
void RemoveScore();

}  // namespace driver
