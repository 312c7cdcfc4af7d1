// A PictureBuffer on the heap with guard bytes around it, for the picture
// fuzz targets: everything but the 16,000 visible bytes starts as a known
// pattern and must still hold it after the code under test has run.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "launcher/gfx/screen.h"
#include "platform/video_memory.h"

namespace fuzzing {

namespace gfx = launcher::gfx;

constexpr int kCanaryBytes = 64;
constexpr uint8_t kGuardByte = 0xA5;
constexpr int kHalfVisible = gfx::kVisibleBytes / 2;  // even rows, then odd rows from 8,192
constexpr int kOddRowsStart = vpc::kOddRowsOffset;
constexpr int kBlockBytes = gfx::kPictureBufferSize + 2 * kCanaryBytes;

// Canary, the buffer, canary, in one heap block (ASan guards beyond it).
class GuardedPicture {
 public:
  GuardedPicture() : block_(static_cast<uint8_t*>(std::malloc(kBlockBytes))) {
    std::memset(guard_, kGuardByte, sizeof guard_);
  }
  ~GuardedPicture() { std::free(block_); }
  GuardedPicture(const GuardedPicture&) = delete;
  GuardedPicture& operator=(const GuardedPicture&) = delete;

  gfx::PictureBuffer buffer() { return block_ + kCanaryBytes; }

  // Visible bytes get `visible_fill`, all the rest the guard pattern.
  __attribute__((no_sanitize("coverage"))) void Reset(uint8_t visible_fill) {
    std::memset(block_, kGuardByte, kBlockBytes);
    std::memset(buffer(), visible_fill, kHalfVisible);
    std::memset(buffer() + kOddRowsStart, visible_fill, kHalfVisible);
  }

  // True when no byte outside the visible ones changed: the canary before,
  // the even rows' gap, the odd rows' gap with the spare bytes and the
  // canary after.
  __attribute__((no_sanitize("coverage"))) bool GuardsIntact() const {
    const uint8_t* b = block_;
    const int gap_bytes = kOddRowsStart - kHalfVisible;
    const int tail_bytes = kBlockBytes - (kCanaryBytes + kOddRowsStart + kHalfVisible);
    return std::memcmp(b, guard_, kCanaryBytes) == 0 &&
           std::memcmp(b + kCanaryBytes + kHalfVisible, guard_, gap_bytes) == 0 &&
           std::memcmp(b + kCanaryBytes + kOddRowsStart + kHalfVisible, guard_, tail_bytes) == 0;
  }

  // The byte at scan position s (down each byte column in turn). Checks
  // and set-up are kept out of the coverage the fuzzer steers by.
  __attribute__((no_sanitize("coverage"))) uint8_t& AtScan(int s) {
    return buffer()[gfx::RowOffset(s % gfx::kScreenRows) + s / gfx::kScreenRows];
  }

 private:
  uint8_t* block_;
  uint8_t guard_[kBlockBytes];
};

}  // namespace fuzzing
