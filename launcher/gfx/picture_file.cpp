#include "launcher/gfx/picture_file.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "launcher/gfx/raster.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/machine.h"

namespace launcher::gfx {

namespace {

constexpr int kScanRows = kScreenRows;
constexpr int kBlockSpareBytes = 2;
constexpr int kRawHeaderBytes = 7;
// The reader takes 16,384 - 7 image bytes, as if the header were part of
// the length: the image's last seven bytes (in the odd rows' gap) are lost.
constexpr int kRawImageBytesRead = kVideoMemorySize - kRawHeaderBytes;
constexpr uint8_t kRawHeader[kRawHeaderBytes] = {0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40};

// The picture being packed, in scan order (down each byte column in turn),
// with room for a whole-vector read from its last byte (zeros, never used
// as picture bytes).
constexpr int kRepeatSourceSpare = 16;
uint8_t repeat_source[kVisibleBytes + kRepeatSourceSpare];

// RowOffset of every row, for the unpacking loop.
constexpr std::array<int, kScanRows> kRowOffsets = [] {
  std::array<int, kScanRows> offsets{};
  for (int r = 0; r < kScanRows; ++r) offsets[r] = RowOffset(r);
  return offsets;
}();

int ScanRow(int s) {
  return s % kScanRows;
}
int ScanColumn(int s) {
  return s / kScanRows;
}

[[noreturn]] void FailFile(const char* name, const char* reason) {
  vpc::ConsolePrintf("Cannot load picture file %s: %s\n", name, reason);
  vpc::Exit(0);
}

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
constexpr auto kFillVectors = [] {
  std::array<SixteenCopies, 256> table{};
  for (int v = 0; v < 256; ++v) {
    for (uint8_t& b : table[v].bytes) b = static_cast<uint8_t>(v);
  }
  return table;
}();

// Unpacked bytes first go, in scan order, into a plain array, where runs
// are block copies and fills; Finish then moves them into the picture's
// rows. Writing each byte straight to its row costs twenty times a copy.
struct ScanWriter {
  static constexpr int kVector = 16;
  // The quick paths write up to this many bytes past a run's end.
  static constexpr int kQuick = 32;
  static constexpr int kShortRepeat = 16;
  static constexpr int kScanBytes = kVisibleBytes + kQuick;

  PictureBuffer destination;
  // Only the first `produced` bytes are ever read; whole-vector writes may
  // run into the spare bytes at the end. The array lives outside the
  // writer so that `produced` can stay in a register.
  uint8_t* scan;
  int produced = 0;

  ScanWriter(PictureBuffer to, uint8_t* scan_bytes) : destination(to), scan(scan_bytes) {}

  bool Full() const { return produced >= kVisibleBytes; }
  // Appends n bytes that repeat `bytes` with period p, as many as the
  // picture has room for.
  void Put(const uint8_t* bytes, int p, int64_t n) {
    if (n > kVisibleBytes - produced) n = kVisibleBytes - produced;
    if (p <= 0 || n <= 0) return;
    const int count = static_cast<int>(n);
    uint8_t* out = scan + produced;
    if (p == 1) {
      // Whole vectors: the tail lands in the spare bytes or is overwritten.
      const Vector16 value = Load16(kFillVectors[bytes[0]].bytes);
      for (int i = 0; i < count; i += kVector) Store16(out + i, value);
    } else {
      int done = p < count ? p : count;
      std::memcpy(out, bytes, done);
      // Every doubling keeps the copied part a whole number of periods.
      while (done < count) {
        int chunk = done < count - done ? done : count - done;
        std::memcpy(out + done, out, chunk);
        done += chunk;
      }
    }
    produced += count;
  }

  // Stream position of the last code RunQuick took.
  int last_code = 0;

  // Decodes, from stream[pos] on, the codes that make up nearly all of
  // every picture: short literal runs (110nnnnn), one-byte fills (81,
  // count, value) and short repeats (8p, copies, p pattern bytes; p from 2
  // to 15, at most kShortRepeat copies), for as long as they come and fit,
  // with room in the stream (pos below `quick_end`: 2 * kQuick bytes
  // readable) and in the picture for whole-vector writes. Returns the
  // position of the first code it left.
  //
  // The packer writes a literal run only just before a repeat, so each
  // step takes an optional literal run and the code after it. The literal
  // run's first 16 bytes are copied whether it is there or not (without
  // one the copy moves nothing on and the code after it writes over it),
  // so that only how far to move on depends on it. Every kind writes whole
  // vectors past its end, which the next code writes over.
  int RunQuick(const uint8_t* stream, int pos, int quick_end) {
    const uint8_t* at = stream + pos;
    const uint8_t* const end = stream + quick_end;
    const uint8_t* last = at;
    // Pointers and unsigned counts rather than int offsets: no widening
    // on the way from one code's position to the next.
    uint8_t* out = scan + produced;
    uint8_t* const picture_end = scan + kVisibleBytes;
    while (at < end && out <= picture_end - kQuick) {
      const size_t first = at[0];
      const bool literal = (first & 0xE0) == 0xC0;
      const size_t literal_count = literal ? first & 0x1F : 0;
      Store16(out, Load16(at + 1));
      // Rare cases go out of the way of the common ones ([[unlikely]] is
      // worth a few percent here).
      if (literal_count > kVector) [[unlikely]] {
        Store16(out + kVector, Load16(at + 1 + kVector));
      }
      out += literal_count;
      at += literal ? 1 + literal_count : 0;

      last = at;
      if (at[0] == 0x81 && at[1] <= picture_end - out) {
        const int count = at[1];
        const Vector16 value = Load16(kFillVectors[at[2]].bytes);
        Store16(out, value);
        if (count > kVector) [[unlikely]] {
          for (int i = kVector; i < count; i += 2 * kVector) {
            Store16(out + i, value);
            Store16(out + i + kVector, value);
          }
        }
        out += count;
        at += 3;
      } else if (at[0] - 0x82u < 14u && at[1] <= kShortRepeat &&
                 at[1] * (at[0] & 0x0F) <= picture_end - out) {
        // Each copy of the pattern is one vector write, a period on from
        // the one before.
        const int period = at[0] & 0x0F;
        const int copies = at[1];
        const Vector16 pattern = Load16(at + 2);
        for (int k = 0; k < copies; ++k) Store16(out + k * period, pattern);
        out += copies * period;
        at += 2 + period;
      } else if ((at[0] & 0xE0) != 0xC0) {
        break;  // another literal run goes round again
      }
    }
    produced = static_cast<int>(out - scan);
    last_code = static_cast<int>(last - stream);
    return static_cast<int>(at - stream);
  }

  // Appends the n bytes at `bytes`, of which `readable` may be read, as
  // many as the picture has room for.
  void PutLiteral(const uint8_t* bytes, int n, int readable) {
    if (n > kVisibleBytes - produced) n = kVisibleBytes - produced;
    if (n <= 0) return;
    if (n <= kVector && readable >= kVector) {
      Store16(scan + produced, Load16(bytes));
      produced += n;
      return;
    }
    std::memcpy(scan + produced, bytes, n);
    produced += n;
  }

  // Moves the produced bytes into the visible picture.
  void Finish() const {
    const int full_columns = produced / kScanRows;
    int column = 0;
#if defined(__SSE2__)
    // Row by row of blocks, so that each picture row is written whole
    // while its bytes are still at hand.
    const int bands = full_columns / kBlockSide;
    for (int r = 0; r < kScanRows; r += kBlockRows) {
      for (int b = 0; b < bands; ++b) PutBlock(b * kBlockSide, r);
    }
    column = bands * kBlockSide;
#endif
    PutColumns(column, full_columns);
    if (full_columns >= kBytesPerRow) return;
    const int rows_in_next = produced % kScanRows;
    const uint8_t* in = scan + full_columns * kScanRows;
    for (int r = 0; r < rows_in_next; ++r) destination[kRowOffsets[r] + full_columns] = in[r];
  }

  // Whole columns [first, end), row by row.
  void PutColumns(int first, int end) const {
    if (first >= end) return;
    for (int r = 0; r < kScanRows; ++r) {
      uint8_t* row = destination + kRowOffsets[r];
      const uint8_t* in = scan + r;
      for (int c = first; c < end; ++c) row[c] = in[c * kScanRows];
    }
  }

#if defined(__SSE2__)
  static constexpr int kBlockSide = 16;
  static constexpr int kBlockRows = 8;

  // Rows [row, row + 8) of columns [column, column + 16): eight bytes of
  // each column, interleaved in four rounds (bytes, then pairs, fours and
  // eights), give each row's sixteen bytes. Eight-byte loads keep the
  // whole block in registers.
  void PutBlock(int column, int row) const {
    const uint8_t* in = scan + column * kScanRows + row;
    __m128i pairs[8];  // [k]: rows 0-7 of columns 2k and 2k + 1, interleaved
    for (int k = 0; k < 8; ++k) {
      const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + 2 * k * kScanRows));
      const __m128i b =
          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + (2 * k + 1) * kScanRows));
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
    // `row` is even: rows row + 2j lie in the even rows' bank, 80 bytes
    // apart, rows row + 2j + 1 in the odd rows'.
    uint8_t* even = destination + RowOffset(row) + column;
    uint8_t* odd = destination + RowOffset(row + 1) + column;
    for (int j = 0; j < 4; ++j) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(even + j * kBytesPerRow),
                       _mm_unpacklo_epi64(eights[j], eights[4 + j]));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(odd + j * kBytesPerRow),
                       _mm_unpackhi_epi64(eights[j], eights[4 + j]));
    }
  }
#endif
};

}  // namespace

void LoadFile(const char* name, FileBlock* block) {
  *block = FileBlock{};
  std::string refusal;
  std::FILE* file = vpc::OpenDataFile(name, "rb", &refusal);
  if (file == nullptr)
    FailFile(name, refusal.empty() ? "not found or not readable" : refusal.c_str());
  long length = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
  if (length < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
    std::fclose(file);
    FailFile(name, "not readable");
  }
  if (length >= kMaxFileBytes) {
    std::fclose(file);
    FailFile(name, "32,768 bytes or longer");
  }
  auto* data = static_cast<uint8_t*>(std::calloc(length + kBlockSpareBytes, 1));
  if (data == nullptr) {
    std::fclose(file);
    FailFile(name, "out of memory");
  }
  size_t read = std::fread(data, 1, length, file);
  bool failed = std::ferror(file) != 0 || read != static_cast<size_t>(length);
  std::fclose(file);
  if (failed) {
    std::free(data);
    FailFile(name, "read error");
  }
  block->data = data;
  block->length = static_cast<int>(length);
}

void FreeFileBlock(FileBlock* block) {
  std::free(block->data);
  *block = FileBlock{};
}

UnpackResult UnpackPicture(const uint8_t* stream, int stream_length, PictureBuffer destination) {
  alignas(16) uint8_t scan[ScanWriter::kScanBytes];
  ScanWriter out(destination, scan);
  int pos = 0;
  int code_pos = 0;
  auto ended = [&](UnpackEnd end) {
    out.Finish();
    return UnpackResult{out.produced, end, code_pos};
  };
  auto left = [&]() { return stream_length - pos; };
  // Copies up to n literal bytes; false when the stream runs out first.
  auto copy_literal = [&](int n) {
    int available = n < left() ? n : left();
    int room = kVisibleBytes - out.produced;
    out.PutLiteral(stream + pos, available, left());
    pos += available;
    return available == n || available >= room;
  };
  while (true) {
    code_pos = pos;
    if (left() <= 0) return ended(UnpackEnd::kTruncated);
    uint8_t code = stream[pos];
    // Nearly all codes are short runs: a loop of their own takes them, as
    // long as they come.
    if (left() > 2 * ScanWriter::kQuick) {
      pos = out.RunQuick(stream, pos, stream_length - 2 * ScanWriter::kQuick);
      if (out.Full()) {
        code_pos = out.last_code;
        return ended(UnpackEnd::kComplete);
      }
      code_pos = pos;
      code = stream[pos];
    }
    switch (code >> 5) {
      case 0:  // end
        return ended(UnpackEnd::kEndCode);
      case 2:  // literal run, 8-bit length
        if (left() < 2) return ended(UnpackEnd::kTruncated);
        pos += 2;
        if (!copy_literal(stream[pos - 1])) return ended(UnpackEnd::kTruncated);
        break;
      case 3:  // literal run, 16-bit length
        if (left() < 3) return ended(UnpackEnd::kTruncated);
        pos += 3;
        if (!copy_literal(stream[pos - 2] | stream[pos - 1] << 8)) {
          return ended(UnpackEnd::kTruncated);
        }
        break;
      case 4:    // repeat, 8-bit count
      case 5: {  // repeat, 16-bit count
        int period = code & 0x0F;
        int count_bytes = (code >> 5) == 4 ? 1 : 2;
        if (left() < 1 + count_bytes + period) return ended(UnpackEnd::kTruncated);
        int count = stream[pos + 1];
        if (count_bytes == 2) count |= stream[pos + 2] << 8;
        const uint8_t* pattern = stream + pos + 1 + count_bytes;
        out.Put(pattern, period, int64_t{count} * period);
        pos += 1 + count_bytes + period;
        break;
      }
      case 6:  // short literal run
        pos += 1;
        if (!copy_literal(code & 0x1F)) return ended(UnpackEnd::kTruncated);
        break;
      default:  // 001 and 111
        return ended(UnpackEnd::kIllegalCode);
    }
    if (out.Full()) return ended(UnpackEnd::kComplete);
  }
}

int UNCOMPRESS(const uint8_t* stream, int stream_length, PictureBuffer destination) {
  UnpackResult result = UnpackPicture(stream, stream_length, destination);
  if (result.end == UnpackEnd::kIllegalCode || result.end == UnpackEnd::kTruncated) {
    vpc::ConsolePrintf("UNCOMPRESS: Illegal data format count = %i\n", result.produced);
  }
  return result.produced;
}

void SetRepeatSource(const uint8_t* source) {
  for (int s = 0; s < kVisibleBytes; ++s) {
    repeat_source[s] = source[RowOffset(ScanRow(s)) + ScanColumn(s)];
  }
}

namespace {

// How many bytes from `a` on equal those from `b` on, at most `limit`.
int CommonLength(const uint8_t* a, const uint8_t* b, int limit) {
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

// True when some period from 1 to `longest` could repeat at scan position
// s: a repeat of period p needs byte s + p to equal byte s. Most bytes of
// a picture's detail start no repeat, and this is the quick way to say so.
bool AnyRepeatMayStart(int s, int longest) {
  if (longest < 1) return false;
#if defined(__SSE2__)
  const __m128i first = _mm_set1_epi8(static_cast<char>(repeat_source[s]));
  const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(repeat_source + s + 1));
  const unsigned periods = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(next, first)));
  return (periods & ((1u << longest) - 1)) != 0;
#else
  for (int p = 1; p <= longest; ++p) {
    if (repeat_source[s + p] == repeat_source[s]) return true;
  }
  return false;
#endif
}

}  // namespace

int FindRepeat(int row, int column, int period) {
  if (period > kLongestPeriod || period < 1) return kPeriodTooLong;
  int s = column * kScanRows + row;
  if (s < 0 || s + 2 * period >= kVisibleBytes) return kRepeatDoesNotFit;
  // Block j (from s + j * period) equals the first block for every j up to
  // J exactly when each byte from s + period to s + (J + 1) * period equals
  // the byte one period before it; only whole blocks inside the picture count.
  const int limit = kVisibleBytes - s - period;
  const int same = CommonLength(repeat_source + s + period, repeat_source + s, limit);
  const int matches = same / period;
  return matches == 0 ? kNoRepeat : matches + 1;
}

int PackPicture(const uint8_t* source, uint8_t* destination, int longest_period) {
  if (longest_period > kLongestPeriod) longest_period = kLongestPeriod;
  SetRepeatSource(source);
  uint8_t* out = destination;
  auto put_bytes = [&out](int from, int n) {
    std::memcpy(out, repeat_source + from, n);
    out += n;
  };
  auto put_long_literal_code = [&out](int n) {
    if (n <= 255) {
      *out++ = 0x40;
      *out++ = static_cast<uint8_t>(n);
    } else {
      *out++ = 0x60;
      *out++ = static_cast<uint8_t>(n % 256);
      *out++ = static_cast<uint8_t>(n / 256);
    }
  };
  int s = 0;
  int literal_start = 0;
  while (s < kVisibleBytes) {
    if (!AnyRepeatMayStart(s, longest_period)) {
      ++s;
      continue;
    }
    int best_count = 0;
    int best_period = 0;
    for (int p = 1; p <= longest_period; ++p) {
      int k = FindRepeat(ScanRow(s), ScanColumn(s), p);
      if (k == kRepeatDoesNotFit) break;
      if (k * p > best_count * best_period) {
        best_count = k;
        best_period = p;
      }
    }
    if (best_count * best_period < 5) {
      ++s;
      continue;
    }
    if (literal_start < s) {
      int n = s - literal_start;
      if (n <= 31) {
        *out++ = static_cast<uint8_t>(0xC0 + n);
      } else {
        put_long_literal_code(n);
      }
      put_bytes(literal_start, n);
    }
    if (best_count < 256) {
      *out++ = static_cast<uint8_t>(0x80 + best_period);
      *out++ = static_cast<uint8_t>(best_count);
    } else {
      *out++ = static_cast<uint8_t>(0xA0 + best_period);
      *out++ = static_cast<uint8_t>(best_count % 256);
      *out++ = static_cast<uint8_t>(best_count / 256);
    }
    put_bytes(s, best_period);
    s += best_count * best_period;
    literal_start = s;
  }
  if (literal_start < kVisibleBytes) {
    int n = kVisibleBytes - literal_start;
    put_long_literal_code(n);
    put_bytes(literal_start, n);
  }
  *out++ = 0x00;
  return static_cast<int>(out - destination);
}

void MakeMemoryImage(const uint8_t* source, uint8_t* file_bytes) {
  std::memcpy(file_bytes, kRawHeader, kRawHeaderBytes);
  std::memcpy(file_bytes + kRawHeaderBytes, source, kVideoMemorySize);
}

void ReadMemoryImage(const uint8_t* file_bytes, int file_length, PictureBuffer destination) {
  uint8_t image[kRawImageBytesRead + 1] = {};
  int available = file_length - kRawHeaderBytes;
  if (available > kRawImageBytesRead) available = kRawImageBytesRead;
  if (available > 0) std::memcpy(image, file_bytes + kRawHeaderBytes, available);
  std::memcpy(destination, image, sizeof image);
}

void SavePicture(const char* name, const uint8_t* source) {
  static uint8_t file_bytes[kMemoryImageFileSize];
  MakeMemoryImage(source, file_bytes);
  std::FILE* file = vpc::DosOpen(name, "wb");
  if (file == nullptr) {
    vpc::ConsolePrintf("UNABLE TO OPEN %s\n", name);
    return;
  }
  size_t written = std::fwrite(file_bytes, 1, sizeof file_bytes, file);
  if (std::fclose(file) != 0 || written != sizeof file_bytes) {
    vpc::ConsolePrintf("UNABLE TO WRITE %s\n", name);
    vpc::DosRemove(name);
  }
}

void LoadRawPicture(const char* name, PictureBuffer destination) {
  static uint8_t file_bytes[kMemoryImageFileSize];
  std::string refusal;
  std::FILE* file = vpc::OpenDataFile(name, "rb", &refusal);
  if (file == nullptr)
    FailFile(name, refusal.empty() ? "not found or not readable" : refusal.c_str());
  size_t read = std::fread(file_bytes, 1, sizeof file_bytes, file);
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) FailFile(name, "read error");
  ReadMemoryImage(file_bytes, static_cast<int>(read), destination);
}

}  // namespace launcher::gfx
