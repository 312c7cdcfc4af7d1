// The rules of a run, apart from how programs are started: which program
// comes after the launcher's exit status, when a game has earned its
// certificate, and what is said when it has not. The desktop driver and the
// browser's page follow the same rules.
#pragma once

#include <string>

#include "games_list.h"
#include "launcher/exchange_format.h"

namespace driver {

// The launcher's exit status for the quit entry (after the goodbye).
constexpr int kQuitStatus = 8;
// The launcher's argument for the certificate of the game just played.
inline constexpr char kCertificateArgument[] = "certificate";

// What follows the launcher.
struct AfterLauncher {
  bool play = false;  // the game kGames[game]; else the run ends
  int game = -1;
  int status = 0;    // the run's exit status when it ends
  std::string line;  // said first when not empty
};
AfterLauncher NextAfterLauncher(int status);

// The ends of the virtual PC itself (an unusable setting or key script, a
// script used up, a closed window or a stop): the run ends with them.
bool IsMachineEnd(int status);

// The score a game left in in.dat's bytes: two whole numbers, scanned as
// the launcher's certificate scans them, neither negative.
bool LeftScore(const std::string& score_file, int* score, int* possible);

// What follows a game that ended with `status`, having left a score or not.
struct AfterGame {
  bool certificate = false;  // else the run ends with `status`
  int status = 0;
  std::string problem;  // "failed (exit status 1)", ...; "" for a machine end
};
AfterGame NextAfterGame(int status, bool left_score);

// The line for a game that earned no certificate.
std::string NoCertificateLine(const games_list::Game& game, const std::string& problem);

// The variable whose command, when set, runs in place of the game.
std::string ReplacementVariable(const games_list::Game& game);

}  // namespace driver
