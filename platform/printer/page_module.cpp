// The page renderer as a module of its own (wordskills-page.so), so that
// cairo and its libraries are loaded only by a run that prints a page. Its
// two entry points have a C interface: the programs may carry their own
// copy of the C++ runtime.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/printer/page.h"
#include "platform/printer/page_module.h"

namespace {

int Report(bool ok, const std::string& error, char* error_out, size_t error_size) {
  if (!ok && error_size > 0) std::snprintf(error_out, error_size, "%s", error.c_str());
  return ok ? 1 : 0;
}

}  // namespace

extern "C" {

int wordskills_page_png(const uint8_t* stream, size_t size, std::FILE* out, char* error,
                        size_t error_size) {
  std::string message;
  bool ok = vpc::RenderPrintoutPng(std::vector<uint8_t>(stream, stream + size), out, &message);
  return Report(ok, message, error, error_size);
}

int wordskills_page_pdf(const uint8_t* stream, size_t size, int paper, std::FILE* out, char* error,
                        size_t error_size) {
  std::string message;
  bool ok = vpc::RenderPrintoutPdf(std::vector<uint8_t>(stream, stream + size),
                                   static_cast<vpc::PaperSize>(paper), out, &message);
  return Report(ok, message, error, error_size);
}

}  // extern "C"
