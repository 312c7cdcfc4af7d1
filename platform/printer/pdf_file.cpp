/*
 * Cairo hands the PDF to stdio in pieces through WriteToFile, up to the end of FinishPdf, so the
 * caller keeps the file open until then and closes it afterwards.
 */
#include "platform/printer/pdf_file.h"

#include <cairo-pdf.h>

#include <cerrno>
#include <cstring>

namespace vpc {

namespace {

cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
  return std::fwrite(data, 1, length, static_cast<std::FILE*>(closure)) == length
             ? CAIRO_STATUS_SUCCESS
             : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

cairo_surface_t* PdfOnFile(std::FILE* out, double width_pt, double height_pt) {
  return cairo_pdf_surface_create_for_stream(WriteToFile, out, width_pt, height_pt);
}

bool FinishPdf(cairo_surface_t* surface, std::FILE* out, const std::string& what,
               std::string* error) {
  // Finishing writes the rest of the PDF, so the status is read after it, and before the surface
  // is released.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    *error = "cannot write " + what + ": " + cairo_status_to_string(status);
    return false;
  }
  // A full disk may show only here: fwrite can succeed by filling the buffer alone.
  if (std::fflush(out) != 0 || std::ferror(out) != 0) {
    *error = "cannot write " + what + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace vpc
