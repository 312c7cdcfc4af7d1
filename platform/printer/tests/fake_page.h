// A renderer that writes a short marker instead of a page and remembers
// every call, so that the tests see which pages went where.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/printer/page.h"

namespace printer_test {

struct RenderCall {
  std::vector<uint8_t> stream;
  vpc::PaperSize paper = vpc::PaperSize::kLetter;
  bool pdf = false;
};

extern std::vector<RenderCall> g_render_calls;
extern bool g_render_fails;
extern std::vector<std::string> g_notes;  // shown in the window's title

}  // namespace printer_test
