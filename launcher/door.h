// Old Zover at his garage door, where the menu and the certificate begin:
// his figures, grabbed from zov_shp3 and zov_shp4 over the garage picture
// zov_ins, and his step in through the door.
#pragma once

#include "launcher/gfx/gfx.h"

namespace launcher {

struct DoorFigures {
  gfx::ShapeHandle sprite1_image, sprite1_mask;  // at the door
  gfx::ShapeHandle sprite2_image, sprite2_mask, sprite2_backing;
  gfx::ShapeHandle sprite3_image, sprite3_mask, sprite1_backing;  // stepping in
};

// Loads zov_ins into picture buffer A and zov_shp3 into B, and grabs his
// figures at the door; B still holds zov_shp3 afterwards.
void GrabFiguresAtTheDoor(DoorFigures* figures);
// Loads zov_shp4 into B and grabs his figure stepping in and what it
// covers; B still holds zov_shp4 afterwards.
void GrabFiguresSteppingIn(DoorFigures* figures);

// The garage in mode 4, him at the door, `wait_ticks` ticks, the doorbell's
// tone, and him stepping in.
void StepInThroughTheDoor(const DoorFigures& figures, int wait_ticks);

}  // namespace launcher
