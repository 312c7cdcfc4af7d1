// Pictures the page makes: a shot's PNG is the canvas's own picture, and the
// printout's page is drawn on a canvas of the page, dot by dot where the
// desktop draws them, shown on the page and kept as a PNG.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/printer/page.h"

extern "C" {
int web_write_shot(const char* path, const uint32_t* rgb, int width, int height);
// Draws the page and keeps its PNG; returns the PNG's length (0: failed).
int web_print_page(const int* runs, int run_count, int width, int height, double pixels_per_inch,
                   double dot_diameter_inch, double column_pitch_inch, double row_pitch_inch,
                   double pin_centre_rows);
// Copies the PNG kept by web_print_page.
void web_take_page(uint8_t* into);
}

namespace vpc {

namespace core {

bool WriteShotPng(const std::string& path, const uint32_t* rgb, int width, int height,
                  std::string* error) {
  if (web_write_shot(path.c_str(), rgb, width, height)) return true;
  *error = "cannot write the shot " + path;
  return false;
}

}  // namespace core

bool RenderPrintoutPng(const std::vector<uint8_t>& stream, std::FILE* out, std::string* error) {
  DotRaster raster;
  ParsePrintout(stream, &raster);
  std::vector<int> runs;  // row, first column, last column
  for (const DotRun& run : DotRuns(raster)) runs.insert(runs.end(), {run.row, run.first, run.last});
  const int width =
      (PageColumns(raster) * kPngPixelsPerInch + kDotColumnsPerInch - 1) / kDotColumnsPerInch;
  const int height = (PageRows(raster) * kPngPixelsPerInch + kDotRowsPerInch - 1) / kDotRowsPerInch;
  int length = web_print_page(runs.data(), static_cast<int>(runs.size() / 3), width, height,
                              kPngPixelsPerInch, kDotDiameterInch, kColumnPitchInch,
                              1.0 / kDotRowsPerInch, kPinCentreRows);
  if (length <= 0) {
    *error = "the page cannot draw the printout";
    return false;
  }
  std::vector<uint8_t> png(static_cast<size_t>(length));
  web_take_page(png.data());
  if (std::fwrite(png.data(), 1, png.size(), out) != png.size()) {
    *error = "cannot write the printout's picture";
    return false;
  }
  return true;
}

bool RenderPrintoutPdf(const std::vector<uint8_t>&, PaperSize, std::FILE*, std::string* error) {
  *error = "the page makes no PDF: the printout is shown on the page, to print or to save";
  return false;
}

bool RenderPrintoutPdfPages(const std::vector<std::vector<uint8_t>>&, PaperSize, std::FILE*,
                            std::string* error) {
  return RenderPrintoutPdf({}, PaperSize::kLetter, nullptr, error);
}

}  // namespace vpc
