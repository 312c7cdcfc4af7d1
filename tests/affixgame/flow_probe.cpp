// The game's start and opening dialogue without the turns after them, so a
// key script can look at the screen and the answers where the game would
// hand over to a level.
//
//   flow_probe opening: start-up and opening dialogue, then "level L words
//                       W" on standard output and one more key
//   flow_probe pauses:  the time of day and the program's clock around one
//                       Pause and one ShortPause, in seconds
#include <cstdio>
#include <cstring>

#include "affixgame/game.h"
#include "platform/clock.h"
#include "platform/machine.h"

namespace {

void PrintTimes() {
  std::printf("%.2f %.6f\n", vpc::TimeOfDaySeconds(), static_cast<double>(vpc::Micros()) / 1e6);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace affixgame;
  vpc::Start(argc, argv);
  if (argc == 2 && std::strcmp(argv[1], "opening") == 0) {
    StartGame();
    OpeningDialogue();
    std::printf("level %d words %d\n", Level, WordCount);
    std::fflush(stdout);
    WaitKey();
    vpc::Exit(0);
  }
  if (argc == 2 && std::strcmp(argv[1], "pauses") == 0) {
    PrintTimes();
    Pause();
    PrintTimes();
    ShortPause();
    PrintTimes();
    std::fflush(stdout);
    vpc::Exit(0);
  }
  std::fprintf(stderr, "usage: flow_probe opening|pauses\n");
  return 2;
}
