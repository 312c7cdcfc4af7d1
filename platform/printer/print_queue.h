// The computer's own print queue, for the family's printouts (the "print:"
// destination): which printer a plain `lp` prints on, and handing it a PDF.
// The printer device knows nothing of lp or lpstat; this is the one place
// that does. Each gives the print system `limit_ms` to answer.
#pragma once

#include <string>

namespace vpc::printer {

// The queue's default printer (LPDEST, PRINTER, else `lpstat -d`), or ""
// when there is none, and then *why_not says which it is, in words for the
// family: no lp command, no print server answering, or no default printer. *answered is false
// (and said on standard error) when lpstat did not answer in time.
std::string DefaultPrinter(int limit_ms, bool* answered, std::string* why_not);

// Sends the PDF at `path` to the default printer with lp. False with one
// line in *error when lp fails or does not end in time.
bool SendToPrinter(const std::string& path, const std::string& printer_name, int limit_ms,
                   std::string* error);

}  // namespace vpc::printer
