#include "platform/printer/print_queue.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/printer/command.h"

namespace vpc::printer {

namespace {

int Seconds(int limit_ms) {
  return (limit_ms + 999) / 1000;
}

std::string FileName(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

}  // namespace

// The print system's answers are read in the C locale, where their wording
// is fixed.
std::string DefaultPrinter(int limit_ms, bool* answered, std::string* why_not) {
  *answered = true;
  why_not->clear();
  for (const char* variable : {"LPDEST", "PRINTER"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  std::string answer;
  const int status = RunProgram({"env", "LC_ALL=C", "lpstat", "-d"}, &answer, limit_ms);
  if (status == kTimedOut) {
    std::fprintf(stderr, "printer: lpstat did not answer within %d s\n", Seconds(limit_ms));
    *answered = false;
    return "";
  }
  if (status < 0 || status == 127) {
    *why_not =
        "it was not sent to a printer: there is no lp command (the cups-client package has it)";
    return "";
  }
  const std::string marker = "system default destination: ";
  std::size_t at = answer.find(marker);
  if (status == 0 && at != std::string::npos) {
    std::string name = answer.substr(at + marker.size());
    return name.substr(0, name.find('\n'));
  }
  // With no print server lpstat finds no default either: ask which it is.
  std::string scheduler;
  RunProgram({"env", "LC_ALL=C", "lpstat", "-r"}, &scheduler, limit_ms);
  *why_not = scheduler.find("scheduler is running") == std::string::npos
                 ? "it was not sent to a printer: no print server answers"
                 : "no printer is set up to send it to";
  return "";
}

bool SendToPrinter(const std::string& path, const std::string& printer_name, int limit_ms,
                   std::string* error) {
  std::fflush(nullptr);  // what we wrote comes before what lp writes
  // At true size: a page made for the queue's paper is not scaled again.
  const int status =
      RunProgram({"lp", "-s", "-o", "print-scaling=none", "-t", FileName(path), "--", path},
                 nullptr, limit_ms);
  if (status == 0) return true;
  if (status == kTimedOut) {
    *error = "lp did not send the page to " + printer_name + " within " +
             std::to_string(Seconds(limit_ms)) + " s";
  } else {
    *error = "lp could not send the page to " + printer_name +
             (status > 0 ? " (exit status " + std::to_string(status) + ")" : "");
  }
  return false;
}

}  // namespace vpc::printer
