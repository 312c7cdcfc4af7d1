// Turns the printer's dot-matrix byte stream (the 9-pin bit-image subset
// the launcher sends) into a page: a PNG picture or a PDF.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace vpc {

enum class PaperSize { kLetter, kA4 };

// Each returns false and fills *error with one line on failure; `out` is
// left open.
bool RenderPrintoutPng(const std::vector<uint8_t>& stream, std::FILE* out, std::string* error);
bool RenderPrintoutPdf(const std::vector<uint8_t>& stream, PaperSize paper, std::FILE* out,
                       std::string* error);
// One PDF page for each stream.
bool RenderPrintoutPdfPages(const std::vector<std::vector<uint8_t>>& pages, PaperSize paper,
                            std::FILE* out, std::string* error);

// The printer's own grid, which the stream addresses: dot columns 1/60 inch
// apart across, dot rows 1/216 inch apart down; the 8 pins of the head are
// 3 rows (1/72 inch) apart. The raster holds one page of an 8-inch carriage;
// dots beyond it fall off the paper.
inline constexpr int kDotColumnsPerInch = 60;
inline constexpr int kDotRowsPerInch = 216;
inline constexpr int kRowsPerPin = 3;
inline constexpr int kRasterColumns = 8 * kDotColumnsPerInch;
inline constexpr int kRasterRows = 11 * kDotRowsPerInch;

// The least page drawn, 6 2/3 by 8 8/9 inches: a short printout sits on it
// as a full one would, and the PDF centres it on the sheet.
inline constexpr int kLeastPageColumns = 400;
inline constexpr int kLeastPageRows = 1920;

// PNG pictures are drawn at this resolution (and say so in their header).
inline constexpr int kPngPixelsPerInch = 288;

// Each dot is as wide as one pin; its centre lies in the middle of the
// pin's rows.
inline constexpr double kDotDiameterInch = 1.0 / 72.0;
inline constexpr double kColumnPitchInch = 1.0 / kDotColumnsPerInch;
inline constexpr double kPinCentreRows = kRowsPerPin / 2.0;

struct DotRaster {
  std::vector<uint8_t> dots;  // kRasterColumns x kRasterRows, row by row; 1 = a dot
  int extent_columns = 0;     // how far the head went across (dot columns)
  int extent_rows = 0;        // and down, counting the paper fed (dot rows)
};

// Reads the stream as the printer would; never fails: bytes it does not
// know are skipped, and a stream cut short prints what it holds.
void ParsePrintout(std::span<const uint8_t> stream, DotRaster* raster);
bool DotAt(const DotRaster& raster, int column, int row);
// The dots row by row, each run of neighbours along a dot row as one.
struct DotRun {
  int row = 0;
  int first = 0;  // dot columns
  int last = 0;
};
std::vector<DotRun> DotRuns(const DotRaster& raster);
// The page the printout needs, in dot columns and rows: at least the
// launcher's printout, more if the stream went further.
int PageColumns(const DotRaster& raster);
int PageRows(const DotRaster& raster);

}  // namespace vpc
