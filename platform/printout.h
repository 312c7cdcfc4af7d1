// Turns the printer's dot-matrix byte stream (the 9-pin bit-image subset
// the launcher sends) into a page: a PNG picture or a one-page PDF.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vpc {

enum class PaperSize { kLetter, kA4 };

// Each returns false and fills *error with one line on failure.
bool RenderPrintoutPng(const std::vector<uint8_t>& stream, const std::string& path,
                       std::string* error);
bool RenderPrintoutPdf(const std::vector<uint8_t>& stream, PaperSize paper,
                       std::FILE* out, std::string* error);

}  // namespace vpc
