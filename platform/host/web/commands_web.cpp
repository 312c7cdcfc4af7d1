// The page starts no processes: a printer command (WORDSKILLS_PRINTER
// "|command", "pdf|command", "print:") is refused with a clear line; the
// page's own printer destination draws the page instead.
#include <string>
#include <vector>

#include "platform/printer/command.h"

namespace vpc::printer {

bool StartCommand(const std::string& line, Command*, std::string* error) {
  *error = "the page runs no commands (\"" + line + "\"): the printout is shown on the page";
  return false;
}

void WriteCommand(Command*, const uint8_t*, std::size_t) {}

std::string FinishCommand(Command*) {
  return "";
}

int RunProgram(const std::vector<std::string>&, std::string*, int) {
  return -1;
}

bool EndWaitedCommand() {
  return false;
}

}  // namespace vpc::printer
