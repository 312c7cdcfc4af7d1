// Unpacks arbitrary streams, each in a heap block of exactly its own length
// (so a read past the end is caught), into a PictureBuffer whose gaps and
// surroundings are guarded: nothing outside the 16,000 visible bytes may
// change, no visible byte past the ones produced may change, and the way the
// unpacking ended must match the stream and a plain byte-by-byte reading of
// the format.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/picture_guard.h"
#include "fuzz/reference_unpack.h"
#include "launcher/gfx/picture_file.h"

namespace gfx = launcher::gfx;

namespace {

constexpr uint8_t kFillA = 0x3C;
constexpr uint8_t kFillB = 0xC3;

[[noreturn]] void Fail() {
  std::abort();
}

// Two unpackings onto different fills agree on the produced bytes and leave
// every later scan position at its fill. Scan position s is row s mod 200 of
// byte column s div 200, so row by row the first columns are the produced
// ones. Plain loops, kept out of the fuzzer's coverage and checks.
__attribute__((no_sanitize("coverage", "address", "undefined"))) bool OnlyProducedBytesChanged(
    const uint8_t* a, const uint8_t* b, int produced) {
  const int full_columns = produced / gfx::kScreenRows;
  const int rows_in_next = produced % gfx::kScreenRows;
  for (int r = 0; r < gfx::kScreenRows; ++r) {
    const uint8_t* row_a = a + gfx::RowOffset(r);
    const uint8_t* row_b = b + gfx::RowOffset(r);
    const int produced_columns = full_columns + (r < rows_in_next ? 1 : 0);
    for (int c = 0; c < gfx::kBytesPerRow; ++c) {
      if (c < produced_columns) {
        if (row_a[c] != row_b[c]) return false;
      } else if (row_a[c] != kFillA || row_b[c] != kFillB) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static fuzzing::GuardedPicture a;
  static fuzzing::GuardedPicture b;
  if (size > 1 << 20) return 0;
  const int length = static_cast<int>(size);
  // malloc(0) may give no block at all; one byte past an empty stream is
  // still outside it for ASan.
  auto* stream = static_cast<uint8_t*>(std::malloc(size == 0 ? 1 : size));
  if (size > 0) std::memcpy(stream, data, size);

  a.Reset(kFillA);
  b.Reset(kFillB);
  const gfx::UnpackResult ra = gfx::UnpackPicture(stream, length, a.buffer());
  const gfx::UnpackResult rb = gfx::UnpackPicture(stream, length, b.buffer());

  if (!a.GuardsIntact() || !b.GuardsIntact()) Fail();
  if (ra.produced != rb.produced || ra.end != rb.end || ra.position != rb.position) Fail();
  if (ra.produced < 0 || ra.produced > gfx::kVisibleBytes) Fail();
  if (ra.position < 0 || ra.position > length) Fail();
  switch (ra.end) {
    case gfx::UnpackEnd::kComplete:
      if (ra.produced != gfx::kVisibleBytes) Fail();
      break;
    case gfx::UnpackEnd::kEndCode:
      if (ra.position >= length || (stream[ra.position] >> 5) != 0) Fail();
      if (ra.produced >= gfx::kVisibleBytes) Fail();
      break;
    case gfx::UnpackEnd::kIllegalCode: {
      if (ra.position >= length) Fail();
      const int kind = stream[ra.position] >> 5;
      if (kind != 1 && kind != 7) Fail();
      if (ra.produced >= gfx::kVisibleBytes) Fail();
      break;
    }
    case gfx::UnpackEnd::kTruncated:
      if (ra.produced >= gfx::kVisibleBytes) Fail();
      break;
  }
  if (!OnlyProducedBytesChanged(a.buffer(), b.buffer(), ra.produced)) Fail();

  static fuzzing::GuardedPicture reference;
  reference.Reset(kFillA);
  const gfx::UnpackResult rr = fuzzing::ReferenceUnpack(stream, length, reference.buffer());
  if (rr.produced != ra.produced || rr.end != ra.end || rr.position != ra.position) Fail();
  if (std::memcmp(reference.buffer(), a.buffer(), gfx::kPictureBufferSize) != 0) Fail();
  std::free(stream);
  return 0;
}
