// The printer device: passes the program's bytes on to WORDSKILLS_PRINTER,
// which is opened at the first byte and closed at the end. Its errors are
// reported once on standard error; the program never sees them.
#include "platform/printer.h"

#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/layers.h"
#include "platform/printer/page.h"
#include "platform/printer/printer_stream.h"

namespace vpc {

namespace {

using printer::DestinationKind;

struct Printer {
  bool opened = false;  // the setting has been read at the first byte
  bool failed = false;  // an error has been reported; the bytes are dropped
  bool pipe_broken = false;
  printer::Destination destination;
  PaperSize paper = PaperSize::kLetter;
  std::FILE* out = nullptr;   // the file, or the command's standard input
  std::vector<uint8_t> page;  // the page being collected for rendering
  printer::PageScanner scanner;
  int pages_rendered = 0;
};

Printer g_printer;
bool g_exit_handler_set = false;

// A command that stops reading must not end the program: while we write to
// it, a broken pipe is an error return instead of a signal.
class SigpipeIgnored {
 public:
  SigpipeIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &saved_);
  }
  ~SigpipeIgnored() { sigaction(SIGPIPE, &saved_, nullptr); }
  SigpipeIgnored(const SigpipeIgnored&) = delete;
  SigpipeIgnored& operator=(const SigpipeIgnored&) = delete;

 private:
  struct sigaction saved_ {};
};

void Fail(const std::string& message) {
  if (!g_printer.failed) std::fprintf(stderr, "printer: %s\n", message.c_str());
  g_printer.failed = true;
}

std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

std::string CommandFailure(const std::string& command, int status) {
  if (status == -1) return "cannot wait for " + Quoted(command) + ": " + std::strerror(errno);
  if (WIFEXITED(status)) {
    return "command " + Quoted(command) + " failed with exit status " +
           std::to_string(WEXITSTATUS(status));
  }
  if (WIFSIGNALED(status)) {
    return "command " + Quoted(command) + " was ended by signal " +
           std::to_string(WTERMSIG(status));
  }
  return "command " + Quoted(command) + " failed";
}

std::FILE* StartCommand(const std::string& command) {
  if (command.empty()) {
    Fail("no command after '|' in WORDSKILLS_PRINTER");
    return nullptr;
  }
  std::fflush(nullptr);  // what we wrote comes before what the command writes
  std::FILE* pipe = popen(command.c_str(), "w");
  if (pipe == nullptr) Fail("cannot run " + Quoted(command) + ": " + std::strerror(errno));
  return pipe;
}

// Closes the command's input and waits for it; "" when it went well.
std::string FinishCommand(std::FILE* pipe, const std::string& command, bool broken) {
  int status = 0;
  {
    SigpipeIgnored guard;
    status = pclose(pipe);
  }
  if (status != 0) return CommandFailure(command, status);
  if (broken) return "command " + Quoted(command) + " stopped reading before the printout ended";
  return "";
}

void OpenDestination() {
  g_printer.opened = true;
  g_printer.destination = printer::ParseDestination(std::getenv("WORDSKILLS_PRINTER"));
  const std::string& target = g_printer.destination.target;
  switch (g_printer.destination.kind) {
    case DestinationKind::kFile:
      g_printer.out = std::fopen(target.c_str(), "ab");
      if (g_printer.out == nullptr) {
        Fail("cannot open " + Quoted(target) + ": " + std::strerror(errno));
      }
      break;
    case DestinationKind::kCommand:
      g_printer.out = StartCommand(target);
      break;
    case DestinationKind::kPdfFile:
    case DestinationKind::kPdfCommand:
      if (!printer::ParsePaper(std::getenv("WORDSKILLS_PAPER"), &g_printer.paper)) {
        std::fprintf(stderr, "printer: WORDSKILLS_PAPER must be letter or a4; using letter\n");
      }
      [[fallthrough]];
    case DestinationKind::kPng:
      if (target.empty()) Fail("no path or command in WORDSKILLS_PRINTER");
      break;
  }
}

void RenderPage() {
  const printer::Destination& destination = g_printer.destination;
  std::string error;
  bool ok = false;
  ++g_printer.pages_rendered;
  std::string path = printer::PagePath(destination.target, g_printer.pages_rendered);
  switch (destination.kind) {
    case DestinationKind::kPng:
      ok = RenderPrintoutPng(g_printer.page, path, &error);
      break;
    case DestinationKind::kPdfFile:
      if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        ok = RenderPrintoutPdf(g_printer.page, g_printer.paper, file, &error);
        if (std::fclose(file) != 0 && ok) {
          ok = false;
          error = "cannot write " + Quoted(path) + ": " + std::strerror(errno);
        }
      } else {
        error = "cannot open " + Quoted(path) + ": " + std::strerror(errno);
      }
      break;
    case DestinationKind::kPdfCommand:
      if (std::FILE* pipe = StartCommand(destination.target)) {
        {
          SigpipeIgnored guard;
          ok = RenderPrintoutPdf(g_printer.page, g_printer.paper, pipe, &error);
        }
        std::string failure = FinishCommand(pipe, destination.target, false);
        if (ok && !failure.empty()) {
          ok = false;
          error = failure;
        }
      } else {
        g_printer.page.clear();
        return;  // already reported
      }
      break;
    case DestinationKind::kFile:
    case DestinationKind::kCommand:
      return;
  }
  g_printer.page.clear();
  if (!ok) Fail(error);
}

void PassOn(const uint8_t* bytes, std::size_t count) {
  if (g_printer.out == nullptr || g_printer.pipe_broken) return;
  bool to_command = g_printer.destination.kind == DestinationKind::kCommand;
  if (to_command) {
    SigpipeIgnored guard;
    if (std::fwrite(bytes, 1, count, g_printer.out) != count) g_printer.pipe_broken = true;
    return;  // a broken pipe is reported with the command's end
  }
  if (std::fwrite(bytes, 1, count, g_printer.out) != count) {
    Fail("cannot write to " + Quoted(g_printer.destination.target) + ": " + std::strerror(errno));
  }
}

void Collect(const uint8_t* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    g_printer.page.push_back(bytes[i]);
    if (printer::ScanByte(&g_printer.scanner, bytes[i])) RenderPage();
  }
}

void StopAtExit() {
  internal::PrinterStop();
}

}  // namespace

void PrinterWrite(const void* bytes, std::size_t count) {
  if (bytes == nullptr || count == 0) return;
  if (!g_exit_handler_set) {
    std::atexit(StopAtExit);  // a return from main still closes the destination
    g_exit_handler_set = true;
  }
  if (!g_printer.opened) OpenDestination();
  const auto* data = static_cast<const uint8_t*>(bytes);
  switch (g_printer.destination.kind) {
    case DestinationKind::kFile:
    case DestinationKind::kCommand:
      PassOn(data, count);
      break;
    case DestinationKind::kPng:
    case DestinationKind::kPdfFile:
    case DestinationKind::kPdfCommand:
      if (!g_printer.destination.target.empty()) Collect(data, count);
      break;
  }
}

namespace internal {

void PrinterStop() {
  if (!g_printer.opened) return;
  const printer::Destination& destination = g_printer.destination;
  switch (destination.kind) {
    case DestinationKind::kFile:
      if (g_printer.out != nullptr && std::fclose(g_printer.out) != 0) {
        Fail("cannot write to " + Quoted(destination.target) + ": " + std::strerror(errno));
      }
      break;
    case DestinationKind::kCommand:
      if (g_printer.out != nullptr) {
        std::string failure =
            FinishCommand(g_printer.out, destination.target, g_printer.pipe_broken);
        if (!failure.empty()) Fail(failure);
      }
      break;
    case DestinationKind::kPng:
    case DestinationKind::kPdfFile:
    case DestinationKind::kPdfCommand:
      if (g_printer.scanner.page_has_data) RenderPage();
      break;
  }
  g_printer = Printer{};
}

}  // namespace internal

}  // namespace vpc
