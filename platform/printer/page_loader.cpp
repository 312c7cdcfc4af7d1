// The printer's RenderPrintoutPng and RenderPrintoutPdf: they load the page
// renderer module at the first rendered page, so that a program that never
// renders a page (most runs) never maps cairo, fontconfig, freetype and
// pixman, whose loading took a good part of a window's start.
#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/printer/page.h"
#include "platform/printer/page_module.h"

namespace vpc {

namespace {

using PngEntry = decltype(&wordskills_page_png);
using PdfEntry = decltype(&wordskills_page_pdf);

struct PageModule {
  bool tried = false;
  std::string failure;
  PngEntry png = nullptr;
  PdfEntry pdf = nullptr;
} g_module;

// The folder of the running program: the module is installed beside it.
std::string ProgramFolder() {
  std::array<char, 4096> path{};
  ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) return ".";
  std::string folder(path.data(), static_cast<size_t>(length));
  size_t slash = folder.rfind('/');
  return slash == std::string::npos ? "." : folder.substr(0, slash);
}

bool Load(std::string* error) {
  if (!g_module.tried) {
    g_module.tried = true;
    std::string path = ProgramFolder() + "/" + kPageModuleName;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle) {
      g_module.png = reinterpret_cast<PngEntry>(dlsym(handle, "wordskills_page_png"));
      g_module.pdf = reinterpret_cast<PdfEntry>(dlsym(handle, "wordskills_page_pdf"));
    }
    if (!g_module.png || !g_module.pdf) {
      const char* why = dlerror();
      g_module.failure =
          "cannot load the page renderer " + path + (why ? ": " + std::string(why) : "");
    }
  }
  if (!g_module.failure.empty()) *error = g_module.failure;
  return g_module.failure.empty();
}

constexpr size_t kErrorSize = 512;

}  // namespace

bool RenderPrintoutPng(const std::vector<uint8_t>& stream, std::FILE* out, std::string* error) {
  if (!Load(error)) return false;
  std::array<char, kErrorSize> message{};
  if (g_module.png(stream.data(), stream.size(), out, message.data(), message.size())) return true;
  *error = message.data();
  return false;
}

bool RenderPrintoutPdf(const std::vector<uint8_t>& stream, PaperSize paper, std::FILE* out,
                       std::string* error) {
  if (!Load(error)) return false;
  std::array<char, kErrorSize> message{};
  if (g_module.pdf(stream.data(), stream.size(), static_cast<int>(paper), out, message.data(),
                   message.size()))
    return true;
  *error = message.data();
  return false;
}

}  // namespace vpc
