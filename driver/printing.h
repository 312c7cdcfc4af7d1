// What the driver asks the print system: whether a bare printer name is a
// print queue, and the paper the printouts are made for, so that they
// print at their true size.
#pragma once

#include <string>

#include "driver/settings.h"

namespace driver {

// A printer setting that is a bare word (no "/", not "|...", "print:...",
// "png:", "pdf:" or "default") names a print queue: when lpstat knows it,
// the printouts go there as they go to the default printer (a PDF in the
// documents folder, sent with lp), and *queue is its name. False with
// *error, naming the queues there are, when it is no queue. The variable
// WORDSKILLS_PRINTER keeps its meaning of a file.
bool ChoosePrintQueue(Settings* settings, bool printer_from_variable, std::string* queue,
                      std::string* error);

// The paper when none is set: the queue's default media (lpoptions) when
// the printouts go to a queue (`queue`, or the default printer when
// `to_queue`), else $PAPERSIZE, else the first word of $PAPERCONF or
// /etc/papersize, else the locale's (LC_PAPER). "a4" or "letter".
std::string ChoosePaper(const std::string& queue, bool to_queue);

}  // namespace driver
