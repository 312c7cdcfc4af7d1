#include "platform/printer/tests/fake_page.h"

#include <cstdio>

namespace printer_test {
std::vector<RenderCall> g_render_calls;
bool g_render_fails = false;
}  // namespace printer_test

namespace vpc {

bool RenderPrintoutPng(const std::vector<uint8_t>& stream, const std::string& path,
                       std::string* error) {
  printer_test::g_render_calls.push_back({stream, path, PaperSize::kLetter, false});
  if (printer_test::g_render_fails) {
    *error = "cannot draw the page";
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    *error = "cannot open " + path;
    return false;
  }
  std::fprintf(file, "PNG of %zu bytes", stream.size());
  std::fclose(file);
  return true;
}

bool RenderPrintoutPdf(const std::vector<uint8_t>& stream, PaperSize paper, std::FILE* out,
                       std::string* error) {
  printer_test::g_render_calls.push_back({stream, "", paper, true});
  if (printer_test::g_render_fails) {
    *error = "cannot draw the page";
    return false;
  }
  std::fprintf(out, "PDF of %zu bytes", stream.size());
  return std::fflush(out) == 0;
}

}  // namespace vpc
