/*
 * Holds the picture buffers, figure handles and menu choice that the scenes share, with helpers to
 * fill and release them. AllocatePictureBuffers has to run before a picture is loaded.
 */
#include "launcher/resources.h"

#include "platform/console.h"
#include "platform/machine.h"

namespace launcher {

gfx::PictureBuffer PictureBufferA = nullptr;
gfx::PictureBuffer PictureBufferB = nullptr;
gfx::ShapeHandle ZovFigureA = 0;
gfx::ShapeHandle ZovFigureB = 0;
int GameIndex = 0;

void AllocatePictureBuffers() {
  PictureBufferA = gfx::AllocPictureBuffer();
  PictureBufferB = gfx::AllocPictureBuffer();
  // Both requests are made first, so one test covers a failure of either.
  if (PictureBufferA == nullptr || PictureBufferB == nullptr) {
    vpc::ConsoleWrite("Error: Cannot allocate picture buffers\n");
    vpc::Exit(0);
  }
}

void ReleasePictureBuffers() {
  gfx::FreePictureBuffer(PictureBufferA);
  gfx::FreePictureBuffer(PictureBufferB);
  // Cleared so that no stale pointer remains; RunGoodbye allocates afresh before loading again.
  PictureBufferA = nullptr;
  PictureBufferB = nullptr;
}

void LoadPicture(const char* name, gfx::PictureBuffer buffer) {
  gfx::FileBlock block;
  gfx::LoadFile(name, &block);
  gfx::UNCOMPRESS(block, buffer);
  gfx::FreeFileBlock(&block);
}

void FreeShapesNewestFirst(const gfx::ShapeHandle* handles, int count) {
  for (int i = count - 1; i >= 0; --i) gfx::FreeShape(handles[i]);
}

int ReadKeyPress() {
  const int code = vpc::ReadCharNoEcho();
  // The scan code is read and thrown away; callers see 0 for an extended key.
  if (code == 0) vpc::ReadCharNoEcho();
  return code;
}

}  // namespace launcher
