// What the printer device needs to know of its setting and of the bytes it
// passes on: where they go, and where one printed page ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/printer/page.h"

namespace vpc::printer {

// The file written when WORDSKILLS_PRINTER is not set.
constexpr const char* kDefaultPrinterFile = "printout.prn";

enum class DestinationKind {
  kFile,        // a file or device path, appended to
  kCommand,     // "|command": the bytes on the command's standard input
  kPng,         // "png:PATH": each page rendered as a picture
  kPdfFile,     // "pdf:PATH": each page rendered as a PDF file
  kPdfCommand,  // "pdf|command": each page's PDF on the command's standard input
  kPrint,       // "print:PATH": each page a PDF under a free name at PATH, also sent
                // to the default printer when there is one, and the place told
};

struct Destination {
  DestinationKind kind = DestinationKind::kFile;
  std::string target;  // path or command line
};

// Reads a WORDSKILLS_PRINTER value; null or empty means the default file.
Destination ParseDestination(const char* value);

// Reads a WORDSKILLS_PAPER value (letter or a4, any case; null or empty is
// letter); false for anything else.
bool ParsePaper(const char* value, PaperSize* paper);

// The path of page `page` (1, 2, ...) of a rendered destination: the first
// page keeps the path, later ones get "-2", "-3" before the extension.
std::string PagePath(const std::string& path, int page);

// Follows the printer's commands byte by byte, so that bit-image data is
// never mistaken for a command: a page is complete at a reset (ESC @) that
// follows anything else.
struct PageScanner {
  int state = 0;
  uint32_t data_left = 0;  // bit-image bytes still to come
  uint8_t count_low = 0;
  bool page_has_data = false;
};

// True when `byte` completes a page.
bool ScanByte(PageScanner* scanner, uint8_t byte);

// A saved stream cut into its pages (a last page cut short counts too).
std::vector<std::vector<uint8_t>> SplitPages(const std::vector<uint8_t>& stream);

}  // namespace vpc::printer
