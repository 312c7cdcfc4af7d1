/*
 * Turns printer settings into a destination and a paper size, names the files of later pages, and
 * cuts a printer byte stream into pages. SplitPages feeds ScanByte one byte at a time; the scanner
 * passed in carries the state between calls, so a stream must go through one scanner in order and
 * without gaps. Bytes inside bit images and command parameters are consumed by count and so cannot
 * end a page.
 */
#include "platform/printer/printer_stream.h"

#include <cctype>
#include <string_view>
#include <utility>

namespace vpc::printer {

namespace {

constexpr uint8_t kEsc = 0x1B;

enum ScanState : int {
  kText = 0,
  kAfterEsc,
  kParameter,  // one parameter byte to skip
  kImageCountLow,
  kImageCountHigh,
  kImageData,
};

bool StartsWith(std::string_view text, std::string_view prefix) {
  // substr clamps the length, so a text shorter than the prefix compares unequal.
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

Destination ParseDestination(const char* value) {
  std::string_view text = value == nullptr ? "" : value;
  if (text.empty()) return {DestinationKind::kFile, kDefaultPrinterFile};
  if (StartsWith(text, "|")) return {DestinationKind::kCommand, std::string(text.substr(1))};
  if (StartsWith(text, "pdf|")) {
    return {DestinationKind::kPdfCommand, std::string(text.substr(4))};
  }
  if (StartsWith(text, "png:")) return {DestinationKind::kPng, std::string(text.substr(4))};
  if (StartsWith(text, "pdf:")) return {DestinationKind::kPdfFile, std::string(text.substr(4))};
  if (StartsWith(text, "print:")) return {DestinationKind::kPrint, std::string(text.substr(6))};
  return {DestinationKind::kFile, std::string(text)};
}

bool ParsePaper(const char* value, PaperSize* paper) {
  std::string name;
  for (const char* c = value == nullptr ? "" : value; *c != '\0'; ++c) {
    // tolower is undefined for negative values other than EOF, hence the cast to unsigned char
    // first.
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  }
  if (name.empty() || name == "letter") {
    *paper = PaperSize::kLetter;
    return true;
  }
  if (name == "a4") {
    *paper = PaperSize::kA4;
    return true;
  }
  // *paper keeps its old value here.
  return false;
}

std::string PagePath(const std::string& path, int page) {
  if (page <= 1) return path;
  std::size_t slash = path.find_last_of('/');
  std::size_t dot = path.find_last_of('.');
  // A dot counts only inside the last path component and not as its first character:
  // "out/page.png" gives "out/page-2.png", while "out.d/page" and "out/.page" get "-2" at the end.
  bool has_extension =
      dot != std::string::npos && dot != 0 && (slash == std::string::npos || dot > slash + 1);
  std::size_t cut = has_extension ? dot : path.size();
  return path.substr(0, cut) + "-" + std::to_string(page) + path.substr(cut);
}

bool ScanByte(PageScanner* scanner, uint8_t byte) {
  switch (scanner->state) {
    case kText:
      if (byte == kEsc) {
        scanner->state = kAfterEsc;
      } else {
        scanner->page_has_data = true;
      }
      return false;
    case kAfterEsc:
      scanner->state = kText;
      if (byte == '@') {
        // A reset right after another reset completes nothing, so its two bytes stay at the front
        // of the next page.
        bool complete = scanner->page_has_data;
        scanner->page_has_data = false;
        return complete;
      }
      scanner->page_has_data = true;
      // Bit images of every density carry a two-byte column count.
      if (byte == 'K' || byte == 'L' || byte == 'Y' || byte == 'Z') {
        scanner->state = kImageCountLow;
      } else if (byte == '3' || byte == 'A' || byte == 'J') {
        scanner->state = kParameter;
      }
      return false;
    case kParameter:
      scanner->state = kText;
      return false;
    case kImageCountLow:
      scanner->count_low = byte;
      scanner->state = kImageCountHigh;
      return false;
    case kImageCountHigh:
      scanner->data_left = scanner->count_low | static_cast<uint32_t>(byte) << 8;
      // A count of 0x90 0x01 means 400 bytes. A zero count must skip kImageData, where the
      // decrement would wrap round to 4294967295.
      scanner->state = scanner->data_left == 0 ? kText : kImageData;
      return false;
    case kImageData:
      if (--scanner->data_left == 0) scanner->state = kText;
      return false;
    default:
      scanner->state = kText;
      return false;
  }
}

std::vector<std::vector<uint8_t>> SplitPages(const std::vector<uint8_t>& stream) {
  std::vector<std::vector<uint8_t>> pages;
  PageScanner scanner;
  std::vector<uint8_t> page;
  for (uint8_t byte : stream) {
    page.push_back(byte);
    if (ScanByte(&scanner, byte)) {
      pages.push_back(std::move(page));
      page.clear();
    }
  }
  // Trailing bytes that set no data, such as a repeated reset, are dropped.
  if (scanner.page_has_data) pages.push_back(std::move(page));
  return pages;
}

}  // namespace vpc::printer
