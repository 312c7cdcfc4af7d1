// Packed picture files (*.cpr) and the unpacked memory-image form.
#pragma once

#include <cstdint>

#include "launcher/gfx/screen.h"

namespace launcher::gfx {

// Longest file LoadFile accepts is kMaxFileBytes - 1.
constexpr int kMaxFileBytes = 32768;
// A packed picture is never longer than this (16,000 bytes, three header
// bytes for each of at most 3,201 literal runs, the end byte): a repeat never
// writes more bytes than it covers.
constexpr int kPackedPictureMaxSize = kVisibleBytes + 3 * (kVisibleBytes / 5 + 1) + 1;
constexpr int kMemoryImageFileSize = 7 + kVideoMemorySize;  // 16,391
constexpr int kLongestPeriod = 15;

// A whole file read into memory: `length` bytes of the file, then two spare
// bytes. The length bounds every read of the block.
struct FileBlock {
  uint8_t* data = nullptr;
  int length = 0;
};

// Reads the named file (current folder, DOS name) into a new block. A file
// that is missing, unreadable or of kMaxFileBytes or more ends the program
// with one line naming it (exit status 0).
void LoadFile(const char* name, FileBlock* block);
void FreeFileBlock(FileBlock* block);

// How an unpacking ended.
enum class UnpackEnd {
  kComplete,     // 16,000 bytes produced
  kEndCode,      // an end code before the 16,000th byte
  kIllegalCode,  // a code byte 0x20-0x3F or 0xE0-0xFF
  kTruncated,    // the stream ended inside a code or without an end code
};
struct UnpackResult {
  int produced;  // bytes written to the destination
  UnpackEnd end;
  int position;  // stream offset of the code that ended it
};

// Unpacks a packed picture into the 16,000 visible bytes of `destination`,
// in scan order, silently. Never reads past `stream_length` nor writes
// outside the visible bytes; a run past the 16,000th byte is cut there.
UnpackResult UnpackPicture(const uint8_t* stream, int stream_length, PictureBuffer destination);

// UnpackPicture that returns the number of bytes produced and reports an
// illegal code or a truncated stream with
// "UNCOMPRESS: Illegal data format count = %i\n".
int UNCOMPRESS(const uint8_t* stream, int stream_length, PictureBuffer destination);
inline int UNCOMPRESS(const FileBlock& block, PictureBuffer destination) {
  return UNCOMPRESS(block.data, block.length, destination);
}

// Packs the visible bytes of `source` into `destination`, which must hold
// kPackedPictureMaxSize bytes; returns the bytes written, end byte included.
int PackPicture(const uint8_t* source, uint8_t* destination, int longest_period);

// Result of FindRepeat besides a copy count of 2 or more.
constexpr int kNoRepeat = 0;
constexpr int kRepeatDoesNotFit = -1;
constexpr int kPeriodTooLong = -2;

// Counts the equal blocks of `period` bytes that follow one another from the
// scan position (row, column) of the picture PackPicture is packing (or of
// the one set with SetRepeatSource).
int FindRepeat(int row, int column, int period);
void SetRepeatSource(const uint8_t* source);

// The memory-image file form in memory: the seven header bytes FD 00 B8 00
// 00 00 40, then the 16,384 bytes at `source`.
void MakeMemoryImage(const uint8_t* source, uint8_t* file_bytes);
// Takes bytes 0 to 16,376 of the image of a memory-image file of
// `file_length` bytes (missing bytes read as 0) and one zero byte into
// `destination`, as LoadRawPicture does.
void ReadMemoryImage(const uint8_t* file_bytes, int file_length, PictureBuffer destination);

// Writes a memory-image file of the 16,384 bytes at `source`; an
// unwritable file prints "UNABLE TO OPEN %s\n" and writes nothing.
void SavePicture(const char* name, const uint8_t* source);
// Reads a memory-image file into `destination` (byte 16,377 becomes 0, the
// last seven gap bytes are left). A missing file ends the program like
// LoadFile.
void LoadRawPicture(const char* name, PictureBuffer destination);

}  // namespace launcher::gfx
