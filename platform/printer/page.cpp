// The virtual printer's page: reads the 9-pin bit-image stream into a dot
// raster and draws every dot as a round ink dot with cairo.
#include "platform/printer/page.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <string_view>

#include "platform/printer/pdf_file.h"

namespace vpc {

namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr uint8_t kLineFeed = 0x0A;
constexpr uint8_t kFormFeed = 0x0C;
constexpr uint8_t kCarriageReturn = 0x0D;
constexpr int kPinCount = 8;
constexpr int kDefaultLineSpacingRows = 36;  // 1/6 inch, the printer's power-on spacing
// The least page drawn, 6 2/3 by 8 8/9 inches: a short printout sits on it
// as a full one would, and the PDF centres it on the sheet.
constexpr int kLeastPageColumns = 400;
constexpr int kLeastPageRows = 1920;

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

// --- Drawing -------------------------------------------------------------

constexpr double kPointsPerInch = 72.0;
constexpr double kDotDiameterInch = 1.0 / 72.0;  // one pin
constexpr double kColumnPitchInch = 1.0 / kDotColumnsPerInch;
constexpr double kPinCentreRows = kRowsPerPin / 2.0;

struct PaperInches {
  double width;
  double height;
};

PaperInches PaperOf(PaperSize paper) {
  switch (paper) {
    case PaperSize::kA4:
      return {210.0 / 25.4, 297.0 / 25.4};
    case PaperSize::kLetter:
      break;
  }
  return {8.5, 11.0};
}

// The page the printout needs: at least the least page, more if the stream
// went further.
int PageColumns(const DotRaster& raster) {
  return std::max(kLeastPageColumns, raster.extent_columns);
}
int PageRows(const DotRaster& raster) {
  return std::max(kLeastPageRows, raster.extent_rows);
}

// Draws the dots with the user space in inches and the printer's top left
// margin at the origin. Each run of dots along a dot row is one dashed
// stroke of zero-length dashes with round caps: a row of round dots one pin
// wide, and a PDF a small fraction the size of one circle per dot.
void DrawDots(cairo_t* cr, const DotRaster& raster) {
  cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
  cairo_set_line_width(cr, kDotDiameterInch);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const double dashes[] = {0.0, kColumnPitchInch};
  cairo_set_dash(cr, dashes, 2, 0.0);
  const int rows = std::min(raster.extent_rows, kRasterRows);
  const int columns = std::min(raster.extent_columns, kRasterColumns);
  for (int row = 0; row < rows; ++row) {
    const uint8_t* line = &raster.dots[static_cast<std::size_t>(row) * kRasterColumns];
    const double y = (row + kPinCentreRows) / kDotRowsPerInch;
    for (int column = 0; column < columns; ++column) {
      if (line[column] == 0) continue;
      int last = column;
      while (last + 1 < columns && line[last + 1] != 0) ++last;
      // The stroke ends half a pitch past the last dot so that rounding
      // cannot lose it and no further dash fits.
      cairo_move_to(cr, (column + 0.5) * kColumnPitchInch, y);
      cairo_line_to(cr, (last + 1.0) * kColumnPitchInch, y);
      column = last;
    }
    cairo_stroke(cr);
  }
}

void OnPngError(png_structp png, png_const_charp) {
  std::longjmp(png_jmpbuf(png), 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

// Writes 8-bit grey rows with their resolution. Plain C inside: the error
// path leaves through longjmp.
bool WriteGreyPng(std::FILE* out, int width, int height, const uint8_t* pixels) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  const double inches_per_metre = 1000.0 / 25.4;
  png_set_pHYs(png, info, static_cast<png_uint_32>(kPngPixelsPerInch * inches_per_metre + 0.5),
               static_cast<png_uint_32>(kPngPixelsPerInch * inches_per_metre + 0.5),
               PNG_RESOLUTION_METER);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    png_write_row(png, pixels + static_cast<std::size_t>(y) * width);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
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

bool RenderPrintoutPng(const std::vector<uint8_t>& stream, std::FILE* out, std::string* error) {
  if (out == nullptr) {
    *error = "no file to write the picture to";
    return false;
  }
  DotRaster raster;
  ParsePrintout(stream, &raster);
  const int width =
      (PageColumns(raster) * kPngPixelsPerInch + kDotColumnsPerInch - 1) / kDotColumnsPerInch;
  const int height = (PageRows(raster) * kPngPixelsPerInch + kDotRowsPerInch - 1) / kDotRowsPerInch;

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
  cairo_paint(cr);
  cairo_scale(cr, kPngPixelsPerInch, kPngPixelsPerInch);
  DrawDots(cr, raster);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    *error = std::string("cannot draw the printout: ") +
             cairo_status_to_string(cairo_surface_status(surface));
    cairo_surface_destroy(surface);
    return false;
  }

  // Black ink on white paper: any one channel is the grey level.
  std::vector<uint8_t> grey(static_cast<std::size_t>(width) * height);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = data + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      uint32_t pixel = 0;
      std::memcpy(&pixel, row + 4 * x, sizeof pixel);
      grey[static_cast<std::size_t>(y) * width + x] = static_cast<uint8_t>(pixel & 0xFF);
    }
  }
  cairo_surface_destroy(surface);

  if (!WriteGreyPng(out, width, height, grey.data()) || std::fflush(out) != 0 ||
      std::ferror(out) != 0) {
    *error = std::string("cannot write the picture: ") + std::strerror(errno);
    return false;
  }
  return true;
}

bool RenderPrintoutPdf(const std::vector<uint8_t>& stream, PaperSize paper, std::FILE* out,
                       std::string* error) {
  return RenderPrintoutPdfPages({stream}, paper, out, error);
}

bool RenderPrintoutPdfPages(const std::vector<std::vector<uint8_t>>& pages, PaperSize paper,
                            std::FILE* out, std::string* error) {
  if (out == nullptr) {
    *error = "no file to write the PDF to";
    return false;
  }
  const PaperInches sheet = PaperOf(paper);
  cairo_surface_t* surface =
      PdfOnFile(out, sheet.width * kPointsPerInch, sheet.height * kPointsPerInch);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, "Printout");
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, kPointsPerInch, kPointsPerInch);
  // The least page sits in the middle of the sheet.
  const double width_inch = static_cast<double>(kLeastPageColumns) / kDotColumnsPerInch;
  const double height_inch = static_cast<double>(kLeastPageRows) / kDotRowsPerInch;
  cairo_translate(cr, (sheet.width - width_inch) / 2.0, (sheet.height - height_inch) / 2.0);
  DotRaster raster;
  for (const std::vector<uint8_t>& stream : pages) {
    ParsePrintout(stream, &raster);
    DrawDots(cr, raster);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  return FinishPdf(surface, out, "the PDF", error);
}

}  // namespace vpc
