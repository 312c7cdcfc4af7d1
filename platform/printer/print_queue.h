// The computer's own print queue, for the family's printouts (the "print:"
// destination): which printer a plain `lp` prints on, and handing it a PDF.
// The printer device knows nothing of lp or lpstat; this is the one place
// that does.
#pragma once

#include <string>

namespace vpc::printer {

// The queue's default printer (LPDEST, PRINTER, else `lpstat -d`), or ""
// when there is none.
std::string DefaultPrinter();

// Sends the PDF at `path` to the default printer with lp. False with one
// line in *error when lp fails.
bool SendToPrinter(const std::string& path, const std::string& printer_name, std::string* error);

}  // namespace vpc::printer
