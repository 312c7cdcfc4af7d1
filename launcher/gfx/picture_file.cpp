#include "launcher/gfx/picture_file.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "launcher/gfx/private/vector16.h"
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
uint8_t g_repeat_source[kVisibleBytes + kRepeatSourceSpare];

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

void SetRepeatSource(const uint8_t* source) {
  for (int s = 0; s < kVisibleBytes; ++s) {
    g_repeat_source[s] = source[RowOffset(ScanRow(s)) + ScanColumn(s)];
  }
}

namespace {

// True when some period from 1 to `longest` could repeat at scan position
// s: a repeat of period p needs byte s + p to equal byte s. Most bytes of
// a picture's detail start no repeat, and this is the quick way to say so.
bool AnyRepeatMayStart(int s, int longest) {
  if (longest < 1) return false;
  return (EqualFollowers(g_repeat_source + s) & ((1u << longest) - 1)) != 0;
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
  const int same = CommonLength(g_repeat_source + s + period, g_repeat_source + s, limit);
  const int matches = same / period;
  return matches == 0 ? kNoRepeat : matches + 1;
}

int PackPicture(const uint8_t* source, uint8_t* destination, int longest_period) {
  if (longest_period > kLongestPeriod) longest_period = kLongestPeriod;
  SetRepeatSource(source);
  uint8_t* out = destination;
  auto put_bytes = [&out](int from, int n) {
    std::memcpy(out, g_repeat_source + from, n);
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
