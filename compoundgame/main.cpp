// Compound Words: two words that join into one.
#include "compoundgame/game.h"
#include "platform/machine.h"

int main(int argc, char** argv) {
  vpc::Start(argc, argv);
  compoundgame::RunGame();
}
