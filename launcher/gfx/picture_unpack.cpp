// The picture unpacker: the packed stream's codes decoded into scan order
// (down each byte column in turn), then moved into the picture's rows.
#include <array>
#include <cstdint>
#include <cstring>

#include "launcher/gfx/picture_file.h"
#include "launcher/gfx/private/vector16.h"
#include "launcher/gfx/screen.h"
#include "platform/console.h"

namespace launcher::gfx {

namespace {

constexpr int kScanRows = kScreenRows;

// RowOffset of every row, for the unpacking loop.
constexpr std::array<int, kScanRows> kRowOffsets = [] {
  std::array<int, kScanRows> offsets{};
  for (int r = 0; r < kScanRows; ++r) offsets[r] = RowOffset(r);
  return offsets;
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
  static constexpr int kBlockSide = kTransposeColumns;
  static constexpr int kBlockRows = kTransposeRows;

  // Rows [row, row + 8) of columns [column, column + 16). `row` is even:
  // rows row + 2j lie in the even rows' bank, 80 bytes apart, rows
  // row + 2j + 1 in the odd rows'.
  void PutBlock(int column, int row) const {
    TransposeBlock(scan + column * kScanRows + row, kScanRows,
                   destination + RowOffset(row) + column, destination + RowOffset(row + 1) + column,
                   kBytesPerRow);
  }
#endif
};

}  // namespace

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

}  // namespace launcher::gfx
