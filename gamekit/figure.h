// The guide figure every game shows: nine poses (six pointing, three front
// views), built once at start from the pose drawings' sprite section, and
// the screen images the games capture and put (XOR, COPY, INVERT).
#pragma once

#include <cstdint>

#include "platform/screen4.h"

namespace gamekit {

using PutAction = vpc::screen4::PutAction;

constexpr int kPoseWords = 361;
constexpr int kWidePoseWords = 401;
extern uint16_t PointRightLow[kPoseWords];
extern uint16_t PointRight[kWidePoseWords];
extern uint16_t PointRightHigh[kPoseWords];
extern uint16_t PointLeftLow[kPoseWords];
extern uint16_t PointLeft[kWidePoseWords];
extern uint16_t PointLeftHigh[kPoseWords];
extern uint16_t ArmsOut[kPoseWords];
extern uint16_t ArmsUp[kPoseWords];
extern uint16_t HandsOnHead[kPoseWords];

// The numbers of the nine pose blocks, in the order BuildPoses takes them.
int SpriteSectionSize();
int SpriteSectionItem(int index);
// Builds the nine poses while the screen is still blank, from the sprite
// section; a game whose content carries the section reads it with its own
// reader, front to back.
void BuildPoses();
void BuildPoses(int (*take_number)());

void CaptureImage(int x1, int y1, int x2, int y2, uint16_t* image);
void PutSprite(int x, int y, const uint16_t* image, PutAction action = PutAction::kXor);

}  // namespace gamekit
