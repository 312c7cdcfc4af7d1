// The ABC game: "Zov-A-Betical Order".
#include "abcgame/game.h"
#include "platform/machine.h"

int main(int argc, char** argv) {
  vpc::Start(argc, argv);
  abcgame::RunGame();
}
