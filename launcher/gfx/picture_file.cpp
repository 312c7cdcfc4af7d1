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

#if defined(__SSE2__)
// Sixteen copies of every byte value: a fill loads its vector instead of
// building it with shuffles.
struct alignas(16) Vector16 {
  uint8_t bytes[16];
};
constexpr auto kFillVectors = [] {
  std::array<Vector16, 256> table{};
  for (int v = 0; v < 256; ++v) {
    for (uint8_t& b : table[v].bytes) b = static_cast<uint8_t>(v);
  }
  return table;
}();
#endif

// Unpacked bytes first go, in scan order, into a plain array, where runs
// are block copies and fills; Finish then moves them into the picture's
// rows. Writing each byte straight to its row costs twenty times a copy.
struct ScanWriter {
  static constexpr int kVector = 16;
  // The quick paths write this many bytes whatever the run's length.
  static constexpr int kQuick = 32;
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
#if defined(__SSE2__)
      // Whole vectors: the tail lands in the spare bytes or is overwritten.
      const __m128i value = _mm_set1_epi8(static_cast<char>(bytes[0]));
      for (int i = 0; i < count; i += kVector) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), value);
      }
#else
      std::memset(out, bytes[0], count);
#endif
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

  // Decodes codes of the two commonest kinds, short literal runs (110nnnnn)
  // and one-byte fills (81, count, value), from stream[pos] on, for as long
  // as they come, fit the picture, and leave room in both stream (pos below
  // `quick_end`: 33 bytes readable) and picture for a whole 32-byte write.
  // Returns the position of the first code it left. A literal run copies a
  // whole 32 bytes whatever its length and a fill writes in 32-byte steps,
  // so short lengths cost no branches, and a well-guessed kind keeps the
  // next code's position off the wait for this code's bytes.
  int RunQuick(const uint8_t* stream, int pos, int quick_end) {
    int done = produced;
    while (pos < quick_end && done <= kVisibleBytes - kQuick) {
      const uint8_t* at = stream + pos;
      uint8_t* out = scan + done;
      if ((at[0] & 0xE0) == 0xC0) {
        const int count = at[0] & 0x1F;
        std::memcpy(out, at + 1, kQuick);
        done += count;
        pos += 1 + count;
      } else if (at[0] == 0x81 && at[1] <= kVisibleBytes - done) {
        const int count = at[1];
#if defined(__SSE2__)
        const __m128i value =
            _mm_load_si128(reinterpret_cast<const __m128i*>(kFillVectors[at[2]].bytes));
        for (int i = 0; i < count; i += kQuick) {
          _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), value);
          _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + kVector), value);
        }
#else
        std::memset(out, at[2], count);
#endif
        done += count;
        pos += 3;
      } else {
        break;
      }
    }
    produced = done;
    return pos;
  }

  // Appends the n bytes at `bytes`, of which `readable` may be read, as
  // many as the picture has room for.
  void PutLiteral(const uint8_t* bytes, int n, int readable) {
    if (n > kVisibleBytes - produced) n = kVisibleBytes - produced;
    if (n <= 0) return;
#if defined(__SSE2__)
    if (n <= kVector && readable >= kVector) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(scan + produced),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)));
      produced += n;
      return;
    }
#else
    (void)readable;
#endif
    std::memcpy(scan + produced, bytes, n);
    produced += n;
  }

  // Moves the produced bytes into the visible picture.
  void Finish() const {
    const int full_columns = produced / kScanRows;
    int column = 0;
#if defined(__SSE2__)
    for (; column + kBlockSide <= full_columns; column += kBlockSide) PutColumnBlocks(column);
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

  // Columns [first, first + 16), all 200 rows, in 16 x 16 blocks; the last
  // block starts at row 184 and writes rows 184-191 again with the same bytes.
  void PutColumnBlocks(int first) const {
    for (int r = 0;; r += kBlockSide) {
      if (r > kScanRows - kBlockSide) r = kScanRows - kBlockSide;
      PutBlock(first, r);
      if (r == kScanRows - kBlockSide) break;
    }
  }

  // Four rounds of interleaving the bytes of vector k with vector k + 1
  // (low halves into k / 2, high halves into k / 2 + 8) transpose a 16 x 16
  // block with both indices bit-reversed: columns are loaded, and rows
  // stored, in bit-reversed order to undo it.
  void PutBlock(int column, int row) const {
    static constexpr int kReversed[kBlockSide] = {0, 8, 4, 12, 2, 10, 6, 14,
                                                  1, 9, 5, 13, 3, 11, 7, 15};
    __m128i v[kBlockSide];
    __m128i t[kBlockSide];
    for (int i = 0; i < kBlockSide; ++i) {
      v[i] = _mm_loadu_si128(
          reinterpret_cast<const __m128i*>(scan + (column + kReversed[i]) * kScanRows + row));
    }
    for (int round = 0; round < 2; ++round) {
      for (int k = 0; k < kBlockSide / 2; ++k) {
        t[k] = _mm_unpacklo_epi8(v[2 * k], v[2 * k + 1]);
        t[k + 8] = _mm_unpackhi_epi8(v[2 * k], v[2 * k + 1]);
      }
      for (int k = 0; k < kBlockSide / 2; ++k) {
        v[k] = _mm_unpacklo_epi8(t[2 * k], t[2 * k + 1]);
        v[k + 8] = _mm_unpackhi_epi8(t[2 * k], t[2 * k + 1]);
      }
    }
    for (int i = 0; i < kBlockSide; ++i) {
      _mm_storeu_si128(
          reinterpret_cast<__m128i*>(destination + kRowOffsets[row + kReversed[i]] + column), v[i]);
    }
  }
#endif
};

}  // namespace

void LoadFile(const char* name, FileBlock* block) {
  *block = FileBlock{};
  std::FILE* file = vpc::DosOpen(name, "rb");
  if (file == nullptr) FailFile(name, "not found or not readable");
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
    // Most codes are short literal runs and one-byte fills: a loop of their
    // own takes them, as long as they come.
    if (left() > ScanWriter::kQuick) {
      pos = out.RunQuick(stream, pos, stream_length - ScanWriter::kQuick);
      if (out.Full()) {
        code_pos = pos - 3;  // only a fill (3 bytes) can fill the picture there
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
  std::FILE* file = vpc::DosOpen(name, "rb");
  if (file == nullptr) FailFile(name, "not found or not readable");
  size_t read = std::fread(file_bytes, 1, sizeof file_bytes, file);
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) FailFile(name, "read error");
  ReadMemoryImage(file_bytes, static_cast<int>(read), destination);
}

}  // namespace launcher::gfx
