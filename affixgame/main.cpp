// The affix game: "Prefixes & Suffixes".
#include "affixgame/game.h"
#include "platform/machine.h"

int main(int argc, char** argv) {
  vpc::Start(argc, argv);
  affixgame::RunGame();
}
