// The printer device (DOS handle 4). Where the bytes go is the platform's
// business (WORDSKILLS_PRINTER); errors are reported once on standard error
// and never reach the program.
#pragma once

#include <cstddef>

namespace vpc {

void PrinterWrite(const void* bytes, std::size_t count);

}  // namespace vpc
