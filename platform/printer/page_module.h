// The C interface of the page renderer module, wordskills-page.so: the real
// RenderPrintoutPng and RenderPrintoutPdf behind a C boundary, since a
// program may carry its own copy of the C++ runtime. Each returns 1 on
// success, else 0 with one line in `error`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#define WORDSKILLS_PAGE_EXPORT __attribute__((visibility("default")))

extern "C" {
WORDSKILLS_PAGE_EXPORT int wordskills_page_png(const uint8_t* stream, size_t size, std::FILE* out,
                                               char* error, size_t error_size);
WORDSKILLS_PAGE_EXPORT int wordskills_page_pdf(const uint8_t* stream, size_t size, int paper,
                                               std::FILE* out, char* error, size_t error_size);
}

namespace vpc {
// The module is installed beside the programs that print.
inline constexpr char kPageModuleName[] = "wordskills-page.so";
}  // namespace vpc
