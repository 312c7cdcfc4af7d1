#include "platform/printer/print_queue.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/printer/command.h"

namespace vpc::printer {

std::string DefaultPrinter() {
  for (const char* variable : {"LPDEST", "PRINTER"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  std::string answer;
  if (RunProgram({"lpstat", "-d"}, &answer) != 0) return "";
  const std::string marker = "system default destination: ";
  std::size_t at = answer.find(marker);
  if (at == std::string::npos) return "";
  std::string name = answer.substr(at + marker.size());
  return name.substr(0, name.find('\n'));
}

bool SendToPrinter(const std::string& path, const std::string& printer_name, std::string* error) {
  std::fflush(nullptr);  // what we wrote comes before what lp writes
  const std::string title = path.substr(path.rfind('/') + 1);
  const int status = RunProgram({"lp", "-s", "-t", title, "--", path}, nullptr);
  if (status == 0) return true;
  *error = "lp could not send the page to " + printer_name +
           (status > 0 ? " (exit status " + std::to_string(status) + ")" : "");
  return false;
}

}  // namespace vpc::printer
