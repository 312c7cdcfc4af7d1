/*
 * Grabs the door scene's shapes out of the two picture buffers, then plays the scene with them.
 * The order matters: the first grab fills buffer A, which supplies the second grab's backing and
 * then the scene's background.
 */
#include "launcher/door.h"

#include "launcher/resources.h"
#include "launcher/ticks.h"
#include "launcher/tones.h"

namespace launcher {

void GrabFiguresAtTheDoor(DoorFigures* figures) {
  LoadPicture("zov_ins.cpr", PictureBufferA);
  LoadPicture("zov_shp3.cpr", PictureBufferB);
  figures->sprite1_image = gfx::INIT_SHAPE(PictureBufferB, 0, 0, 22, 113);
  // The mask sits right beside its image on the sheet: 22 bytes of four pixels make 88.
  figures->sprite1_mask = gfx::INIT_SHAPE(PictureBufferB, 88, 0, 22, 113);
  figures->sprite2_image = gfx::INIT_SHAPE(PictureBufferB, 178, 115, 15, 31);
  figures->sprite2_mask = gfx::INIT_SHAPE(PictureBufferB, 178, 155, 15, 31);
  // Taken at 104, 88, the spot where this figure is later drawn, so that putting it back there
  // erases him.
  figures->sprite2_backing = gfx::INIT_SHAPE(PictureBufferA, 104, 88, 15, 31);
}

void GrabFiguresSteppingIn(DoorFigures* figures) {
  LoadPicture("zov_shp4.cpr", PictureBufferB);
  figures->sprite3_image = gfx::INIT_SHAPE(PictureBufferB, 0, 0, 22, 112);
  figures->sprite3_mask = gfx::INIT_SHAPE(PictureBufferB, 88, 0, 22, 112);
  figures->sprite1_backing = gfx::INIT_SHAPE(PictureBufferA, 180, 88, 22, 112);
}

void StepInThroughTheDoor(const DoorFigures& figures, int wait_ticks) {
  gfx::SetVideoMode(4);
  gfx::SelectPalette(0);
  gfx::ShowPicture(PictureBufferA);
  gfx::PutMaskedShape(figures.sprite1_mask, figures.sprite1_image, 180, 88);
  gfx::PutMaskedShape(figures.sprite2_mask, figures.sprite2_image, 104, 88);
  WaitTicks(wait_ticks);
  PlayTone(4, 5, 50);
  gfx::PutShape(figures.sprite1_backing, 180, 88);
  gfx::PutMaskedShape(figures.sprite3_mask, figures.sprite3_image, 180, 88);
  gfx::PutShape(figures.sprite2_backing, 104, 88);
}

}  // namespace launcher
