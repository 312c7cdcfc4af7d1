// The virtual printer's page: reads the 9-pin bit-image stream into a dot
// raster (page_cairo.cpp draws it).
#include "platform/printer/page.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace vpc {

namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr uint8_t kLineFeed = 0x0A;
constexpr uint8_t kFormFeed = 0x0C;
constexpr uint8_t kCarriageReturn = 0x0D;
constexpr int kPinCount = 8;
constexpr int kDefaultLineSpacingRows = 36;  // 1/6 inch, the printer's power-on spacing
// How an ESC command's arguments are laid out, so that the ones the page
// does not need are stepped over whole.
enum class ArgumentShape : uint8_t {
  kNone,            // no argument (also every command the printer does not know)
  kFixed,           // `count` bytes
  kBitImage,        // nl nh, then one byte per column
  kModeBitImage,    // m nl nh, then 1 byte per column (3 for the 24-pin modes)
  kNinePinImage,    // m nl nh, then 2 bytes per column
  kLengthPrefixed,  // c nl nh, then nl + 256 nh bytes
  kNulList,         // up to `count` bytes, ended by NUL
  kChannelList,     // channel byte, then up to 16 bytes ended by NUL
  kCharacterSet,    // NUL n m, then 12 bytes per character n..m
  kFormLength,      // n, or NUL n
};

struct CommandArguments {
  ArgumentShape shape = ArgumentShape::kNone;
  uint8_t count = 0;
};

constexpr std::array<CommandArguments, 256> MakeCommandTable() {
  std::array<CommandArguments, 256> table{};
  for (char c : std::string_view(" !%-/+3AIJNQRSUWaijklmpqrstuwx\x19")) {
    table[static_cast<uint8_t>(c)] = {ArgumentShape::kFixed, 1};
  }
  for (char c : std::string_view("$?\\efc"))
    table[static_cast<uint8_t>(c)] = {ArgumentShape::kFixed, 2};
  table[':'] = {ArgumentShape::kFixed, 3};
  for (char c : std::string_view("KLYZ"))
    table[static_cast<uint8_t>(c)] = {ArgumentShape::kBitImage, 0};
  table['*'] = {ArgumentShape::kModeBitImage, 0};
  table['^'] = {ArgumentShape::kNinePinImage, 0};
  table['('] = {ArgumentShape::kLengthPrefixed, 0};
  table['B'] = {ArgumentShape::kNulList, 16};
  table['D'] = {ArgumentShape::kNulList, 32};
  table['b'] = {ArgumentShape::kChannelList, 16};
  table['&'] = {ArgumentShape::kCharacterSet, 0};
  table['C'] = {ArgumentShape::kFormLength, 0};
  return table;
}

constexpr std::array<CommandArguments, 256> kCommandTable = MakeCommandTable();

struct PrintHead {
  int column = 0;  // dot columns from the left margin
  int row = 0;     // dot rows from the top of the page; the top pin prints here
  int line_spacing_rows = kDefaultLineSpacingRows;
};

// A read position that never passes the end of the stream.
struct StreamReader {
  std::span<const uint8_t> bytes;
  std::size_t position = 0;

  std::size_t Left() const { return bytes.size() - position; }
  bool Next(uint8_t* byte) {
    if (position >= bytes.size()) return false;
    *byte = bytes[position++];
    return true;
  }
  // Reads a little-endian 16-bit count; false when the stream ends first.
  bool NextCount(std::size_t* count) {
    uint8_t low = 0;
    uint8_t high = 0;
    if (!Next(&low) || !Next(&high)) return false;
    *count = low + 256u * high;
    return true;
  }
  void Skip(std::size_t count) { position += std::min(count, Left()); }
  void SkipNulList(std::size_t limit) {
    uint8_t byte = 0;
    for (std::size_t i = 0; i <= limit && Next(&byte); ++i) {
      if (byte == 0) return;
    }
  }
};

void FeedPaper(PrintHead* head, DotRaster* raster) {
  head->row = std::min(kRasterRows, head->row + head->line_spacing_rows);
  head->column = 0;
  raster->extent_rows = std::max(raster->extent_rows, head->row);
}

// Prints the columns that the stream holds (of the `count` announced); data
// past the right margin is dropped, as the printer drops it.
void PrintColumns(StreamReader* reader, std::size_t count, PrintHead* head, DotRaster* raster) {
  const std::size_t available = std::min(count, reader->Left());
  for (std::size_t i = 0; i < available; ++i) {
    const uint8_t pins = reader->bytes[reader->position + i];
    if (head->column >= kRasterColumns) continue;
    for (int pin = 0; pin < kPinCount; ++pin) {
      if ((pins & (0x80 >> pin)) == 0) continue;
      const int row = head->row + pin * kRowsPerPin;
      if (row >= kRasterRows) break;
      raster->dots[static_cast<std::size_t>(row) * kRasterColumns + head->column] = 1;
      raster->extent_rows = std::max(raster->extent_rows, std::min(kRasterRows, row + kRowsPerPin));
    }
    ++head->column;
    raster->extent_columns = std::max(raster->extent_columns, head->column);
  }
  reader->Skip(available);
}

void RunEscape(StreamReader* reader, PrintHead* head, DotRaster* raster) {
  uint8_t command = 0;
  if (!reader->Next(&command)) return;
  std::size_t count = 0;
  uint8_t byte = 0;
  switch (command) {
    case '@':
      *head = PrintHead{0, head->row, kDefaultLineSpacingRows};
      return;
    case '3':
      if (reader->Next(&byte)) head->line_spacing_rows = byte;
      return;
    case 'K':
      if (reader->NextCount(&count)) PrintColumns(reader, count, head, raster);
      return;
    default:
      break;
  }
  const CommandArguments arguments = kCommandTable[command];
  switch (arguments.shape) {
    case ArgumentShape::kNone:
      return;
    case ArgumentShape::kFixed:
      reader->Skip(arguments.count);
      return;
    case ArgumentShape::kBitImage:
      if (reader->NextCount(&count)) reader->Skip(count);
      return;
    case ArgumentShape::kModeBitImage:
      if (reader->Next(&byte) && reader->NextCount(&count))
        reader->Skip(count * (byte < 32 ? 1 : 3));
      return;
    case ArgumentShape::kNinePinImage:
      if (reader->Next(&byte) && reader->NextCount(&count)) reader->Skip(count * 2);
      return;
    case ArgumentShape::kLengthPrefixed:
      if (reader->Next(&byte) && reader->NextCount(&count)) reader->Skip(count);
      return;
    case ArgumentShape::kNulList:
      reader->SkipNulList(arguments.count);
      return;
    case ArgumentShape::kChannelList:
      reader->Skip(1);
      reader->SkipNulList(arguments.count);
      return;
    case ArgumentShape::kCharacterSet: {
      uint8_t first = 0;
      uint8_t last = 0;
      if (reader->Next(&byte) && reader->Next(&first) && reader->Next(&last) && last >= first) {
        reader->Skip((last - first + 1u) * 12u);
      }
      return;
    }
    case ArgumentShape::kFormLength:
      if (reader->Next(&byte) && byte == 0) reader->Skip(1);
      return;
  }
}

}  // namespace

void ParsePrintout(std::span<const uint8_t> stream, DotRaster* raster) {
  raster->dots.assign(static_cast<std::size_t>(kRasterColumns) * kRasterRows, 0);
  raster->extent_columns = 0;
  raster->extent_rows = 0;
  PrintHead head;
  StreamReader reader{stream};
  uint8_t byte = 0;
  while (reader.Next(&byte)) {
    switch (byte) {
      case kCarriageReturn:
        head.column = 0;
        break;
      case kLineFeed:
        FeedPaper(&head, raster);
        break;
      case kFormFeed:
        return;  // the page is out; there is only the one
      case kEsc:
        RunEscape(&reader, &head, raster);
        break;
      default:
        break;  // text and other controls print nothing on this page
    }
  }
}

bool DotAt(const DotRaster& raster, int column, int row) {
  if (column < 0 || column >= kRasterColumns || row < 0 || row >= kRasterRows) return false;
  if (raster.dots.size() != static_cast<std::size_t>(kRasterColumns) * kRasterRows) return false;
  return raster.dots[static_cast<std::size_t>(row) * kRasterColumns + column] != 0;
}

std::vector<DotRun> DotRuns(const DotRaster& raster) {
  std::vector<DotRun> runs;
  const int rows = std::min(raster.extent_rows, kRasterRows);
  const int columns = std::min(raster.extent_columns, kRasterColumns);
  for (int row = 0; row < rows; ++row) {
    const uint8_t* line = &raster.dots[static_cast<std::size_t>(row) * kRasterColumns];
    for (int column = 0; column < columns; ++column) {
      if (line[column] == 0) continue;
      int last = column;
      while (last + 1 < columns && line[last + 1] != 0) ++last;
      runs.push_back({row, column, last});
      column = last;
    }
  }
  return runs;
}

int PageColumns(const DotRaster& raster) {
  return std::max(kLeastPageColumns, raster.extent_columns);
}
int PageRows(const DotRaster& raster) {
  return std::max(kLeastPageRows, raster.extent_rows);
}

}  // namespace vpc
