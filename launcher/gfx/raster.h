// Toolkit-internal access to rows and bytes of the screen and of buffers.
// Every write goes through here, so nothing lands outside rows 0-199 and
// byte columns 0-79 whatever the caller passes.
#pragma once

#include <cstdint>

#include "launcher/gfx/screen.h"

namespace launcher::gfx {

// Entry r: the first byte of row r of the display memory.
extern uint8_t* ScreenRowTable[kScreenRows];
// Entry r: RowOffset(r), added to the start of a PictureBuffer.
extern int PictureRowTable[kScreenRows];

inline bool RowExists(int row) {
  return row >= 0 && row < kScreenRows;
}
inline bool ColumnExists(int column) {
  return column >= 0 && column < kBytesPerRow;
}
inline bool OnPicture(int row, int column) {
  return RowExists(row) && ColumnExists(column);
}

// The byte column of a pixel position, truncated toward zero.
inline int ByteColumn(int x) {
  return x / 4;
}
// The row an 8-bit row argument names.
inline int Row8(int y) {
  return y & 0xFF;
}

// The byte at (row, column) of the screen or of a buffer; nullptr off the picture.
inline uint8_t* ScreenByte(int row, int column) {
  return OnPicture(row, column) ? ScreenRowTable[row] + column : nullptr;
}
inline uint8_t* BufferByte(uint8_t* buffer, int row, int column) {
  return OnPicture(row, column) ? buffer + PictureRowTable[row] + column : nullptr;
}
// Reads off the picture give 0.
inline uint8_t ReadBuffer(const uint8_t* buffer, int row, int column) {
  return OnPicture(row, column) ? buffer[PictureRowTable[row] + column] : 0;
}

}  // namespace launcher::gfx
