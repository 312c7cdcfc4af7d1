// The printout's page drawn with cairo: every dot of the raster as a round
// ink dot, into a PNG picture or a PDF.
#include <cairo-pdf.h>
#include <cairo.h>
#include <png.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstring>

#include "platform/printer/page.h"
#include "platform/printer/pdf_file.h"

namespace vpc {

namespace {

constexpr double kPointsPerInch = 72.0;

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
  for (const DotRun& run : DotRuns(raster)) {
    const double y = (run.row + kPinCentreRows) / kDotRowsPerInch;
    // The stroke ends half a pitch past the last dot so that rounding
    // cannot lose it and no further dash fits.
    cairo_move_to(cr, (run.first + 0.5) * kColumnPitchInch, y);
    cairo_line_to(cr, (run.last + 1.0) * kColumnPitchInch, y);
  }
  cairo_stroke(cr);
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
