// Puts the nine poses on the screen for a look: the six pointers where the
// lists show them, the three front views in a row below. Run it headless
// with a key script "<shot poses>x" to get poses.png (the test
// affixgame_pose_sheet does; docs/poses.png is a copy of it).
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
  PutSprite(105, 50, PointLeft);
  PutSprite(105, 98, PointLeftLow);
  PutSprite(165, 2, PointRightHigh);
  PutSprite(165, 50, PointRight);
  PutSprite(165, 98, PointRightLow);
  vpc::screen4::Line(103, 98 + 35, 115, 98 + 30, 3);  // the entry-4 extensions
  vpc::screen4::Line(203, 98 + 27, 217, 98 + 34, 3);
  PutSprite(20, 149, ArmsOut);
  PutSprite(130, 149, ArmsUp);
  PutSprite(240, 149, HandsOnHead);
  vpc::ReadKey();
  vpc::Exit(0);
}
