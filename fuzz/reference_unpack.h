// The packed-picture format read one byte at a time, the plain way, for the
// tests and fuzz targets to hold the unpacker against: the result and every
// produced byte must be the same.
#pragma once

#include <cstdint>

#include "launcher/gfx/picture_file.h"
#include "launcher/gfx/screen.h"

// Kept out of the coverage a fuzzer steers by, and unchecked: it is the
// yardstick, not what is under test.
#if defined(__clang__)
#define WORDSKILLS_NO_COVERAGE __attribute__((no_sanitize("coverage", "address", "undefined")))
#else
#define WORDSKILLS_NO_COVERAGE
#endif

namespace fuzzing {

namespace gfx = launcher::gfx;

struct Reference {
  uint8_t* picture;
  int produced = 0;
  WORDSKILLS_NO_COVERAGE void Put(uint8_t byte) {
    if (produced >= gfx::kVisibleBytes) return;
    picture[gfx::RowOffset(produced % gfx::kScreenRows) + produced / gfx::kScreenRows] = byte;
    ++produced;
  }
};

WORDSKILLS_NO_COVERAGE inline gfx::UnpackResult ReferenceUnpack(const uint8_t* stream, int length,
                                                                uint8_t* picture) {
  Reference out{picture};
  int pos = 0;
  while (true) {
    const int code_pos = pos;
    auto result = [&](gfx::UnpackEnd end) {
      return gfx::UnpackResult{out.produced, end, code_pos};
    };
    if (pos >= length) return result(gfx::UnpackEnd::kTruncated);
    const uint8_t code = stream[pos];
    const int kind = code >> 5;
    if (kind == 0) return result(gfx::UnpackEnd::kEndCode);
    if (kind == 1 || kind == 7) return result(gfx::UnpackEnd::kIllegalCode);
    if (kind == 4 || kind == 5) {
      const int period = code & 0x0F;
      const int count_bytes = kind == 4 ? 1 : 2;
      if (length - pos < 1 + count_bytes + period) return result(gfx::UnpackEnd::kTruncated);
      long count = stream[pos + 1];
      if (count_bytes == 2) count |= stream[pos + 2] << 8;
      const uint8_t* pattern = stream + pos + 1 + count_bytes;
      for (long i = 0; i < count * period && out.produced < gfx::kVisibleBytes; ++i) {
        out.Put(pattern[i % period]);
      }
      pos += 1 + count_bytes + period;
    } else {
      const int header = kind == 2 ? 2 : kind == 3 ? 3 : 1;
      if (length - pos < header) return result(gfx::UnpackEnd::kTruncated);
      const int n = kind == 2   ? stream[pos + 1]
                    : kind == 3 ? stream[pos + 1] | stream[pos + 2] << 8
                                : code & 0x1F;
      pos += header;
      int copied = 0;
      while (copied < n && pos < length && out.produced < gfx::kVisibleBytes) {
        out.Put(stream[pos++]);
        ++copied;
      }
      // Bytes the full picture has no room for are skipped, as far as they go.
      while (copied < n && pos < length) {
        ++pos;
        ++copied;
      }
      if (copied < n && out.produced < gfx::kVisibleBytes) {
        return result(gfx::UnpackEnd::kTruncated);
      }
    }
    if (out.produced >= gfx::kVisibleBytes) return result(gfx::UnpackEnd::kComplete);
  }
}

}  // namespace fuzzing
