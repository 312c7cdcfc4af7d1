// The family's history of games (history.csv in the user's data folder):
// the driver adds a line for each game that earned a certificate, in the
// form the progress report reads (tools/progress/history.h).
#pragma once

#include <string>

#include "tools/progress/history.h"

namespace driver {

// Appends the game (its title, score, and what play.dat told of its level
// and words), named for the child of out.dat and dated now, with the header
// lines in a new file, under a lock so that runs at once do not mix their
// lines. A failure is said on standard error and costs only the line.
void RecordGame(const std::string& data_home, progress::Game game);

// Where the history is: DATA_HOME/history.csv.
std::string HistoryPath(const std::string& data_home);

}  // namespace driver
