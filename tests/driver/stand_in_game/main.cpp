// A stand-in game for the menu's fourth entry: a game on gamekit that the
// child plays in no time, with 5 points of 6.
#include "gamekit/session.h"

int main() {
  gamekit::OpenGame();
  gamekit::TurnNumber = 3;  // two words played
  gamekit::Score = 5;
  gamekit::EndGame();
}
