// The toolkit's sixteen-byte steps: SSE2 vector instructions where the
// processor has them, plain code that gives the same bytes elsewhere. The
// picture unpacker and packer run on these; nothing of the file format is
// here.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace launcher::gfx {

// Sixteen bytes moved as one: a vector register where the processor has
// them, a plain 16-byte copy elsewhere.
#if defined(__SSE2__)
using Vector16 = __m128i;
inline Vector16 Load16(const uint8_t* from) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
}
inline void Store16(uint8_t* to, Vector16 v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), v);
}
#else
struct Vector16 {
  uint8_t bytes[16];
};
inline Vector16 Load16(const uint8_t* from) {
  Vector16 v;
  std::memcpy(v.bytes, from, sizeof v.bytes);
  return v;
}
inline void Store16(uint8_t* to, Vector16 v) {
  std::memcpy(to, v.bytes, sizeof v.bytes);
}
#endif

// Sixteen copies of every byte value: a fill loads its vector instead of
// building it with shuffles.
struct alignas(16) SixteenCopies {
  uint8_t bytes[16];
};
inline constexpr auto kFillVectors = [] {
  std::array<SixteenCopies, 256> table{};
  for (int v = 0; v < 256; ++v) {
    for (uint8_t& b : table[v].bytes) b = static_cast<uint8_t>(v);
  }
  return table;
}();

// How many bytes from `a` on equal those from `b` on, at most `limit`.
inline int CommonLength(const uint8_t* a, const uint8_t* b, int limit) {
  int n = 0;
#if defined(__SSE2__)
  for (; n + 16 <= limit; n += 16) {
    const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + n));
    const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + n));
    const unsigned differ =
        ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(va, vb))) & 0xFFFF;
    if (differ != 0) return n + __builtin_ctz(differ);
  }
#endif
  while (n < limit && a[n] == b[n]) ++n;
  return n;
}

// Bit p - 1 set when byte p (1 to 16) after `at` equals the byte at `at`;
// 17 bytes from `at` must be readable.
inline unsigned EqualFollowers(const uint8_t* at) {
#if defined(__SSE2__)
  const __m128i first = _mm_set1_epi8(static_cast<char>(at[0]));
  const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(next, first)));
#else
  unsigned mask = 0;
  for (int p = 1; p <= 16; ++p) {
    if (at[p] == at[0]) mask |= 1u << (p - 1);
  }
  return mask;
#endif
}

#if defined(__SSE2__)
constexpr int kTransposeColumns = 16;
constexpr int kTransposeRows = 8;

// Eight bytes of each of sixteen columns (`column_stride` apart) become
// eight rows of sixteen bytes: the even ones (0, 2, 4, 6) from `even` on
// and the odd ones from `odd` on, `row_stride` apart. The bytes are
// interleaved in four rounds (bytes, then pairs, fours and eights);
// eight-byte loads keep the whole block in registers.
inline void TransposeBlock(const uint8_t* in, int column_stride, uint8_t* even, uint8_t* odd,
                           int row_stride) {
  __m128i pairs[8];  // [k]: rows 0-7 of columns 2k and 2k + 1, interleaved
  for (int k = 0; k < 8; ++k) {
    const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + 2 * k * column_stride));
    const __m128i b =
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + (2 * k + 1) * column_stride));
    pairs[k] = _mm_unpacklo_epi8(a, b);
  }
  __m128i fours[8];  // [2k]: rows 0-3 of columns 4k to 4k + 3; [2k + 1]: rows 4-7
  for (int k = 0; k < 4; ++k) {
    fours[2 * k] = _mm_unpacklo_epi16(pairs[2 * k], pairs[2 * k + 1]);
    fours[2 * k + 1] = _mm_unpackhi_epi16(pairs[2 * k], pairs[2 * k + 1]);
  }
  __m128i eights[8];  // [4h + j]: rows 2j and 2j + 1 of columns 8h to 8h + 7
  for (int h = 0; h < 2; ++h) {
    eights[4 * h] = _mm_unpacklo_epi32(fours[4 * h], fours[4 * h + 2]);
    eights[4 * h + 1] = _mm_unpackhi_epi32(fours[4 * h], fours[4 * h + 2]);
    eights[4 * h + 2] = _mm_unpacklo_epi32(fours[4 * h + 1], fours[4 * h + 3]);
    eights[4 * h + 3] = _mm_unpackhi_epi32(fours[4 * h + 1], fours[4 * h + 3]);
  }
  for (int j = 0; j < 4; ++j) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(even + j * row_stride),
                     _mm_unpacklo_epi64(eights[j], eights[4 + j]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(odd + j * row_stride),
                     _mm_unpackhi_epi64(eights[j], eights[4 + j]));
  }
}
#endif

}  // namespace launcher::gfx
