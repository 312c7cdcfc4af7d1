// The guide figure's nine poses, built once from the sprite section, and the
// image capture and put the games draw with.
#include "gamekit/figure.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace gamekit {

// Turns one flat run of numbers into pose images: a piece of the screen is captured into an array
// to set up its header, then numbers from the section overwrite the words from 1 on. A block
// starts where the one before it stopped, with no marker between, so the table and the section
// must keep the same order.
uint16_t PointRightLow[kPoseWords];
uint16_t PointRight[kWidePoseWords];
uint16_t PointRightHigh[kPoseWords];
uint16_t PointLeftLow[kPoseWords];
uint16_t PointLeft[kWidePoseWords];
uint16_t PointLeftHigh[kPoseWords];
uint16_t ArmsOut[kPoseWords];
uint16_t ArmsUp[kPoseWords];
uint16_t HandsOnHead[kPoseWords];

namespace {

constexpr int kSpriteSection[] = {
#include "gamekit/sprite_section.inc"
};

struct PoseBlock {
  uint16_t* image;
  int x1, y1, x2, y2;  // blank screen area captured for the header
  int zeroed_last;     // words 2 .. zeroed_last: the blank top
  int stored_last;     // the block fills zeroed_last + 1 .. stored_last
};

// PointRightLow takes 275 numbers: one for word 1 and 274 for words 30 to 303. A wrong bound here
// shifts every later pose. stored_last must stay below the array's size, 361 words or 401 for the
// wide ones.
const PoseBlock kPoseBlocks[] = {
    {PointRightLow, 25, 18, 75, 68, 29, 303},      {PointRight, 120, 55, 170, 105, 9, 316},
    {PointRightHigh, 155, 128, 205, 178, 29, 309}, {PointLeftLow, 235, 83, 285, 133, 37, 312},
    {PointLeft, 77, 128, 127, 178, 24, 306},       {PointLeftHigh, 236, 15, 286, 65, 24, 319},
    {ArmsOut, 119, 147, 173, 197, 32, 334},        {ArmsUp, 189, 149, 243, 199, 25, 334},
    {HandsOnHead, 259, 149, 313, 199, 32, 334},
};

int g_sprite_position = 0;

int TakeSpriteNumber() {
  return SpriteSectionItem(g_sprite_position++);
}

}  // namespace

int SpriteSectionSize() {
  return static_cast<int>(std::size(kSpriteSection));
}

int SpriteSectionItem(int index) {
  // A read past the section's end stops the program here instead of filling a pose with stray
  // memory.
  if (index < 0 || index >= SpriteSectionSize()) {
    std::fprintf(stderr, "sprite section: no item %d\n", index);
    std::abort();
  }
  return kSpriteSection[index];
}

void BuildPoses() {
  // Starting again from 0 lets a second call build the same poses.
  g_sprite_position = 0;
  BuildPoses(TakeSpriteNumber);
}

void BuildPoses(int (*take_number)()) {
  for (const PoseBlock& pose : kPoseBlocks) {
    CaptureImage(pose.x1, pose.y1, pose.x2, pose.y2, pose.image);
  }
  for (const PoseBlock& pose : kPoseBlocks) {
    pose.image[1] = static_cast<uint16_t>(take_number());
    for (int w = 2; w <= pose.zeroed_last; ++w) pose.image[w] = 0;
    for (int w = pose.zeroed_last + 1; w <= pose.stored_last; ++w) {
      pose.image[w] = static_cast<uint16_t>(take_number());
    }
  }
}

void CaptureImage(int x1, int y1, int x2, int y2, uint16_t* image) {
  vpc::screen4::Capture(x1, y1, x2, y2, image);
}

void PutSprite(int x, int y, const uint16_t* image, PutAction action) {
  vpc::screen4::Put(x, y, image, action);
}

}  // namespace gamekit
