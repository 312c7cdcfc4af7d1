// What the launcher's scenes share: the two picture buffers, the host's two
// figures that outlive the intro, the menu choice, and small helpers for
// pictures and keys.
#pragma once

#include "launcher/gfx/gfx.h"

namespace launcher {

// A holds the background of the current screen, B the picture that shapes
// are grabbed from.
extern gfx::PictureBuffer PictureBufferA;
extern gfx::PictureBuffer PictureBufferB;

extern gfx::ShapeHandle ZovFigureA;
extern gfx::ShapeHandle ZovFigureB;

// The menu entry chosen (0-3), or read back from out.dat.
extern int GameIndex;

// Allocates A, then B; a missing block ends the program with a message.
void AllocatePictureBuffers();
void ReleasePictureBuffers();

// Reads a packed picture file, unpacks it into `buffer` and lets the file
// image go.
void LoadPicture(const char* name, gfx::PictureBuffer buffer);

// Releases handles[count - 1] down to handles[0]: newest first, so no
// release moves a shape that is still to be released.
void FreeShapesNewestFirst(const gfx::ShapeHandle* handles, int count);

// One key press read without echo. An extended key (arrows, function keys)
// comes as 0 and then its scan code; both halves are taken here so that the
// second half cannot answer the next question.
int ReadKeyPress();

}  // namespace launcher
