/*
 * Turns exit statuses into decisions and message text, without starting a program itself. The
 * caller alternates two steps: the launcher's status picks a game, then the game's status and
 * whether LeftScore accepted its score decide between a certificate and the end of the run.
 */
#include "driver/loop.h"

namespace driver {

AfterLauncher NextAfterLauncher(int status) {
  AfterLauncher next;
  for (int i = 0; i < games_list::kGameCount; ++i) {
    if (games_list::kGames[i].exit_status == status) {
      next.play = true;
      next.game = i;
      return next;
    }
  }
  next.status = status;
  if (status == kQuitStatus) {
    next.status = 0;
  } else if (status == 0) {
    next.line = "the launcher failed (exit status 0)";
  } else if (status != 1 && !IsMachineEnd(status)) {
    next.line = "the launcher ended with an unexpected status " + std::to_string(status);
  }
  return next;
}

bool IsMachineEnd(int status) {
  return status == 2 || status == 3 || status == 130;
}

bool LeftScore(const std::string& score_file, int* score, int* possible) {
  int first = 0;
  int second = 0;
  // Both outputs stay unwritten unless two numbers were scanned and neither is negative.
  if (launcher::ScanScoreFile(score_file, &first, &second) != 2 || first < 0 || second < 0) {
    return false;
  }
  *score = first;
  *possible = second;
  return true;
}

AfterGame NextAfterGame(int status, bool left_score) {
  AfterGame next;
  next.status = status;
  // Tested before the signal range, so 130 ends quietly and is not reported as signal 2, while 139
  // goes on to read as signal 11.
  if (IsMachineEnd(status)) {
    // ended as the machine ends, without a word of the driver's
  } else if (status > 128) {
    next.problem = "was ended by signal " + std::to_string(status - 128);
  } else if (status != 0) {
    next.problem = "failed (exit status " + std::to_string(status) + ")";
  } else if (!left_score) {
    next.problem = "left no score";
    // The game itself ended with 0, so the run needs a failing status of its own.
    next.status = 1;
  } else {
    next.certificate = true;
  }
  return next;
}

std::string NoCertificateLine(const games_list::Game& game, const std::string& problem) {
  return "the game \"" + std::string(game.name) + "\" " + problem + ", so there is no certificate";
}

std::string ReplacementVariable(const games_list::Game& game) {
  return "WORDSKILLS_GAME_" + std::to_string(game.exit_status);
}

}  // namespace driver
