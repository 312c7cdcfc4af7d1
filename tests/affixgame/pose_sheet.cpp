// Puts the nine poses on the screen for a look: the six pointers where the
// lists show them, the three front views in a row below. Run it headless
// with a key script "<shot poses>x" to get poses.png.
#include "affixgame/game.h"
#include "platform/keyboard.h"
#include "platform/machine.h"

int main(int argc, char** argv) {
  using namespace affixgame;
  vpc::Start(argc, argv);
  vpc::screen4::Init();
  LoadWordTables();
  LoadSprites();
  PutSprite(105, 2, PointLeftHigh);
  PutSprite(105, 56, PointLeft);
  PutSprite(105, 110, PointLeftLow);
  PutSprite(165, 2, PointRightHigh);
  PutSprite(165, 56, PointRight);
  PutSprite(165, 110, PointRightLow);
  vpc::screen4::Line(103, 110 + 35, 115, 110 + 30, 3);  // the entry-4 extensions
  vpc::screen4::Line(203, 110 + 27, 217, 110 + 34, 3);
  PutSprite(20, 149, ArmsOut);
  PutSprite(130, 149, ArmsUp);
  PutSprite(240, 149, HandsOnHead);
  vpc::ReadKey();
  vpc::Exit(0);
}
