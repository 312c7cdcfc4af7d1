/*
 * Replaces the page renderer, the window notes and the wait check when the printer is tested. Both
 * render functions log their arguments, then either fail on request or write a marker holding the
 * stream's length. The logs are globals that grow until a test clears them.
 */
#include "platform/printer/tests/fake_page.h"

#include <cstdio>

namespace printer_test {
std::vector<RenderCall> g_render_calls;
bool g_render_fails = false;
std::vector<std::string> g_notes;
}  // namespace printer_test

namespace vpc {

bool RenderPrintoutPng(const std::vector<uint8_t>& stream, std::FILE* out, std::string* error) {
  // Logged before the failure check, so failed renderings are counted too.
  printer_test::g_render_calls.push_back({stream, PaperSize::kLetter, false});
  if (printer_test::g_render_fails) {
    *error = "cannot draw the page";
    return false;
  }
  std::fprintf(out, "PNG of %zu bytes", stream.size());
  // Flushing here brings a write error out in the return value.
  return std::fflush(out) == 0;
}

bool RenderPrintoutPdf(const std::vector<uint8_t>& stream, PaperSize paper, std::FILE* out,
                       std::string* error) {
  printer_test::g_render_calls.push_back({stream, paper, true});
  if (printer_test::g_render_fails) {
    *error = "cannot draw the page";
    return false;
  }
  std::fprintf(out, "PDF of %zu bytes", stream.size());
  return std::fflush(out) == 0;
}

// The rest of the virtual PC, as the printer sees it without a program.
namespace core {
void WindowShowNote(const std::string& note, uint64_t) {
  printer_test::g_notes.push_back(note);
}
}  // namespace core

namespace internal {
bool StopWhileWaiting() {
  return false;
}
}  // namespace internal

}  // namespace vpc
