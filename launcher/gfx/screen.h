// The four-colour screen and the off-screen picture layout, the video
// services, the two whole-picture copies, a busy delay and the random
// generator the toolkit and the launcher share.
#pragma once

#include <cstdint>

#include "platform/video_memory.h"

namespace launcher::gfx {

using vpc::kBytesPerRow;                                   // 320 pixels, four a byte
constexpr int kScreenRows = vpc::kScreenHeight;            // rows 200 and below do not exist
constexpr int kVisibleBytes = kBytesPerRow * kScreenRows;  // 16,000
using vpc::kVideoMemorySize;                               // the visible bytes and two gaps
constexpr int kPictureBufferSize = kVideoMemorySize + 8;   // the layout plus 8 spare bytes

// A block of kPictureBufferSize bytes whose first 16,384 bytes have the
// display memory's layout. The display memory itself (ScreenMemory()) can
// stand wherever a PictureBuffer is taken.
using PictureBuffer = uint8_t*;

// Pattern bytes: four pixels of one colour.
constexpr uint8_t kPatternColour0 = 0x00;
constexpr uint8_t kPatternColour1 = 0x55;
constexpr uint8_t kPatternColour2 = 0xAA;
constexpr uint8_t kPatternColour3 = 0xFF;

// Offset of the first byte of row r (0-199) in the display memory and in a
// PictureBuffer: even rows from 0, odd rows from 8,192.
using vpc::RowOffset;

// The display memory of the four-colour mode.
uint8_t* ScreenMemory();

// Builds the row tables and empties the shape table. Runs once, before any
// other drawing operation.
void InitGraphics();

void SetVideoMode(int mode);          // 4: 320 x 200 four colours (cleared), 3: 80 x 25 text
void SelectPalette(int palette);      // 0: green, red, yellow; 1: cyan, magenta, white
void SetBackground(int colour);       // 0-15, the colour that value 0 shows
void SetCursor(int row, int column);  // on the active page

// Copies the 200 visible rows of the buffer to the screen, top to bottom.
void ShowPicture(const uint8_t* buffer);
// Copies all 16,384 bytes (gaps included) to the display memory in one pass.
void CopyToScreen(const uint8_t* buffer);

// Waits (n + 1) x 50 short steps; n below 0 returns at once.
void BusyDelay(int16_t n);

// Seeds the generator with the hundredths of a second since the program
// started (low 16 bits).
void SeedRandom();
// Seeds the generator with a given value (tests and tools).
void SetRandomSeed(uint16_t seed);
// The next random number, 0 to 32,767.
int Random();

// A zero-filled PictureBuffer, or nullptr when there is no memory.
PictureBuffer AllocPictureBuffer();
void FreePictureBuffer(PictureBuffer buffer);

}  // namespace launcher::gfx
