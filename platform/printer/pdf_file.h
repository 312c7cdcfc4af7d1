// A PDF drawn with cairo straight into an open file, and its end checked:
// what the printed page and the progress report share.
#pragma once

#include <cairo.h>

#include <cstdio>
#include <string>

namespace vpc {

cairo_surface_t* PdfOnFile(std::FILE* out, double width_pt, double height_pt);
// Finishes and releases the surface; false with one line in *error (which
// names `what`) when the PDF could not be written whole.
bool FinishPdf(cairo_surface_t* surface, std::FILE* out, const std::string& what,
               std::string* error);

}  // namespace vpc
