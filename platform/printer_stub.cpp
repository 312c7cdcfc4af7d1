// Placeholder printer until the real one lands: drops the bytes.
#include "platform/internal.h"
#include "platform/printer.h"

namespace vpc {
void PrinterWrite(const void*, std::size_t) {}
namespace internal {
void PrinterStop() {}
}  // namespace internal
}  // namespace vpc
