// PackPicture then UNCOMPRESS on arbitrary pictures: the visible bytes come
// back exactly, the packed stream stays within its bound and uses only the
// codes the writer may write, and nothing outside the visible bytes of
// either buffer changes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/picture_guard.h"
#include "launcher/gfx/picture_file.h"
#include "platform/video_memory.h"

namespace gfx = launcher::gfx;

namespace {

constexpr int kPeriodChoices = 18;  // longest periods 0 to 17 (above 15 means 15)

[[noreturn]] void Fail() {
  std::abort();
}

// Fills the visible bytes from the input in one of three ways, so that the
// fuzzer reaches long runs as easily as noise: raw bytes tiled, (count,
// value) runs, or a short pattern repeated with raw bytes over it.
__attribute__((no_sanitize("coverage"))) void MakePicture(const uint8_t* data, std::size_t size,
                                                          fuzzing::GuardedPicture& picture) {
  picture.Reset(0);
  if (size == 0) return;
  const int mode = data[0] % 3;
  ++data;
  --size;
  if (size == 0) return;
  int s = 0;
  if (mode == 0) {
    for (; s < gfx::kVisibleBytes; ++s) picture.AtScan(s) = data[s % size];
  } else if (mode == 1) {
    for (std::size_t i = 0; s < gfx::kVisibleBytes; i += 2) {
      const int count = 1 + data[i % size] * 4;
      const uint8_t value = data[(i + 1) % size];
      for (int k = 0; k < count && s < gfx::kVisibleBytes; ++k) picture.AtScan(s++) = value;
    }
  } else {
    const std::size_t period = 1 + data[0] % 16;
    for (; s < gfx::kVisibleBytes; ++s) picture.AtScan(s) = data[(1 + s % period) % size];
    for (std::size_t i = 1; i + 2 < size; i += 3) {
      const int at = (data[i] | data[i + 1] << 8) % gfx::kVisibleBytes;
      picture.AtScan(at) = data[i + 2];
    }
  }
}

// Walks the packed stream: only 00 (last), 40, 60, 80-8F and A0-AF with a
// period of 1 to 15, C1-DF; repeat counts of 2 or more covering 5 bytes or
// more; runs that add up to exactly 16,000 bytes.
bool OnlyWriterCodes(const uint8_t* p, int length) {
  int pos = 0;
  int covered = 0;
  while (pos < length) {
    const uint8_t code = p[pos];
    if (code == 0x00) return pos == length - 1 && covered == gfx::kVisibleBytes;
    int n = 0;
    int skip = 0;
    if (code == 0x40) {
      n = p[pos + 1];
      skip = 2 + n;
    } else if (code == 0x60) {
      n = p[pos + 1] | p[pos + 2] << 8;
      skip = 3 + n;
    } else if (code >= 0xC1 && code <= 0xDF) {
      n = code & 0x1F;
      skip = 1 + n;
    } else if ((code >= 0x81 && code <= 0x8F) || (code >= 0xA1 && code <= 0xAF)) {
      const int period = code & 0x0F;
      const bool wide = code >= 0xA0;
      const int count = wide ? (p[pos + 1] | p[pos + 2] << 8) : p[pos + 1];
      if (count < 2 || count * period < 5) return false;
      if (wide != (count >= 256)) return false;
      n = count * period;
      skip = (wide ? 3 : 2) + period;
    } else {
      return false;
    }
    if (n <= 0) return false;
    covered += n;
    pos += skip;
  }
  return false;  // no end byte
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static fuzzing::GuardedPicture source;
  static fuzzing::GuardedPicture copy;
  static fuzzing::GuardedPicture unpacked;
  static uint8_t* packed = static_cast<uint8_t*>(std::malloc(gfx::kPackedPictureMaxSize));
  const int longest_period = size == 0 ? gfx::kLongestPeriod : data[size - 1] % kPeriodChoices;
  MakePicture(data, size, source);
  copy.Reset(0);
  std::memcpy(copy.buffer(), source.buffer(), gfx::kPictureBufferSize);

  const int length = gfx::PackPicture(source.buffer(), packed, longest_period);
  if (length < 1 || length > gfx::kPackedPictureMaxSize) Fail();
  // The source is only read.
  if (std::memcmp(copy.buffer(), source.buffer(), gfx::kPictureBufferSize) != 0) Fail();
  if (!OnlyWriterCodes(packed, length)) Fail();

  // Unpack from a block of exactly the packed length.
  auto* stream = static_cast<uint8_t*>(std::malloc(length));
  std::memcpy(stream, packed, length);
  unpacked.Reset(0x5A);
  const gfx::UnpackResult result = gfx::UnpackPicture(stream, length, unpacked.buffer());
  std::free(stream);
  if (result.produced != gfx::kVisibleBytes || result.end != gfx::UnpackEnd::kComplete) Fail();
  if (!unpacked.GuardsIntact()) Fail();
  const int half = gfx::kVisibleBytes / 2;
  if (std::memcmp(unpacked.buffer(), source.buffer(), half) != 0 ||
      std::memcmp(unpacked.buffer() + vpc::kOddRowsOffset, source.buffer() + vpc::kOddRowsOffset,
                  half) != 0) {
    Fail();
  }
  return 0;
}
