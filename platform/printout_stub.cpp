// Placeholder until the printout renderer lands.
#include "platform/printout.h"

namespace vpc {
bool RenderPrintoutPng(const std::vector<uint8_t>&, const std::string&, std::string* error) {
  *error = "printout rendering is not built";
  return false;
}
bool RenderPrintoutPdf(const std::vector<uint8_t>&, PaperSize, std::FILE*, std::string* error) {
  *error = "printout rendering is not built";
  return false;
}
}  // namespace vpc
