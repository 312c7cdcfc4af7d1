// The printer device: passes the program's bytes on to WORDSKILLS_PRINTER,
// which is opened at the first byte and closed at the end. Its errors are
// reported once on standard error; the program never sees them.
#include "platform/printer.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/layers.h"
#include "platform/host/host.h"
#include "platform/printer/command.h"
#include "platform/printer/output_file.h"
#include "platform/printer/page.h"
#include "platform/printer/print_queue.h"
#include "platform/printer/printer_stream.h"

namespace vpc {

namespace {

using printer::DestinationKind;

constexpr uint64_t kNoteShown_us = 8'000'000;  // long enough to read a window title
// The print system is asked and given the page with a time limit: a child
// waiting at the certificate is never held up by a print server that hangs.
constexpr int kPrintCommandLimit_ms = 10'000;
int g_print_command_limit_ms = kPrintCommandLimit_ms;

struct Printer {
  bool opened = false;  // the setting has been read at the first byte
  bool failed = false;  // an error has been reported; the bytes are dropped
  printer::Destination destination;
  PaperSize paper = PaperSize::kLetter;
  std::FILE* out = nullptr;   // the file
  printer::Command command;   // or the command, while a printout goes to it
  std::vector<uint8_t> page;  // the page being collected for rendering
  printer::PageScanner scanner;
  int pages_rendered = 0;
};

Printer g_printer;
bool g_exit_handler_set = false;

void Fail(const std::string& message) {
  if (!g_printer.failed) std::fprintf(stderr, "printer: %s\n", message.c_str());
  g_printer.failed = true;
}

std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

bool StartCommand() {
  const std::string& line = g_printer.destination.target;
  if (line.empty()) {
    Fail("no command after '|' in WORDSKILLS_PRINTER");
    return false;
  }
  std::fflush(nullptr);  // what we wrote comes before what the command writes
  std::string error;
  if (!printer::StartCommand(line, &g_printer.command, &error)) {
    Fail(error);
    return false;
  }
  return true;
}

void FinishCommand() {
  if (g_printer.command.pid <= 0) return;
  std::string failure = printer::FinishCommand(&g_printer.command);
  g_printer.command = printer::Command{};
  if (!failure.empty()) Fail(failure);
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
      break;  // started at the first byte of each printout
    case DestinationKind::kPdfFile:
    case DestinationKind::kPdfCommand:
    case DestinationKind::kPrint:
      if (!printer::ParsePaper(std::getenv("WORDSKILLS_PAPER"), &g_printer.paper)) {
        std::fprintf(stderr, "printer: WORDSKILLS_PAPER must be letter or a4; using letter\n");
      }
      [[fallthrough]];
    case DestinationKind::kPng:
      if (target.empty()) Fail("no path or command in WORDSKILLS_PRINTER");
      break;
  }
}

// The page as PDF bytes, for a command or a file.
bool RenderPdf(std::vector<uint8_t>* pdf, std::string* error) {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* memory = open_memstream(&buffer, &size);
  if (memory == nullptr) {
    *error = std::string("cannot draw the page: ") + std::strerror(errno);
    return false;
  }
  const bool ok = RenderPrintoutPdf(g_printer.page, g_printer.paper, memory, error);
  std::fclose(memory);
  if (ok) pdf->assign(buffer, buffer + size);
  std::free(buffer);
  return ok;
}

// Writes a rendered page to `path` (a free name beside it when `free_name`);
// the path it went to in *placed.
bool WritePage(const std::string& path, bool png, bool free_name, std::string* placed,
               std::string* error) {
  OutputFile output;
  // A free name is never one in use, whatever is there: nothing at the
  // path is opened, so a link or a FIFO there cannot swallow the page.
  if (!OutputOpen(path, &output, error,
                  free_name ? OutputRule::kAlwaysBeside : OutputRule::kDevicesInPlace)) {
    return false;
  }
  bool ok = false;
  if (png) {
    ok = RenderPrintoutPng(g_printer.page, output.file, error);
  } else {
    std::vector<uint8_t> pdf;
    ok =
        RenderPdf(&pdf, error) && std::fwrite(pdf.data(), 1, pdf.size(), output.file) == pdf.size();
    if (!ok && error->empty()) *error = "cannot write " + path + ": " + std::strerror(errno);
  }
  if (!ok) {
    OutputAbandon(&output);
    return false;
  }
  *placed = path;
  return free_name ? OutputCommitFree(&output, placed, error) : OutputCommit(&output, error);
}

std::string FileName(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

// The page's folder as a family knows it: "your home folder", "~/Documents".
std::string FolderName(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') {
    if (folder == home) return "your home folder";
    if (folder.rfind(std::string(home) + "/", 0) == 0) {
      // Appended, not "~" + ...: GCC 12's -Werror=restrict misreads that.
      return std::string("~").append(folder, std::strlen(home));
    }
  }
  return folder;
}

// The family's printout: kept as a PDF, sent to the printer, and its place
// told on standard output and in the window's title.
void PrintAndTell(const std::string& placed) {
  bool answered = true;
  std::string why_not;
  const std::string printer_name =
      printer::DefaultPrinter(g_print_command_limit_ms, &answered, &why_not);
  bool printed = false;
  if (!printer_name.empty()) {
    std::string error;
    printed = printer::SendToPrinter(placed, printer_name, g_print_command_limit_ms, &error);
    if (!printed) std::fprintf(stderr, "printer: %s\n", error.c_str());
  }
  std::printf("\nprinter: the printout is saved as %s%s\n", placed.c_str(),
              printed           ? (" and was sent to the printer " + printer_name).c_str()
              : why_not.empty() ? ""
                                : ("; " + why_not).c_str());
  std::fflush(stdout);
  const std::string folder = FolderName(placed);
  const bool not_sent = !printed && (!printer_name.empty() || !answered);
  core::WindowShowNote(std::string(printed ? "printed, and saved" : "printout saved") +
                           (folder.empty() ? "" : " in " + folder) + " as " + FileName(placed) +
                           (not_sent ? ", but not sent to the printer" : ""),
                       kNoteShown_us);
}

// The family's printout where it was asked for, else under the same name in
// the home folder; false, with the window told, when neither could be written.
bool KeepPrintout(const std::string& path, std::string* placed, std::string* error) {
  if (WritePage(path, false, true, placed, error)) return true;
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home == '/' && FolderName(path) != "your home folder") {
    std::string home_error;
    if (WritePage(std::string(home) + "/" + FileName(path), false, true, placed, &home_error)) {
      std::fprintf(stderr, "printer: %s; the printout went to the home folder instead\n",
                   error->c_str());
      return true;
    }
  }
  core::WindowShowNote("the printout could not be saved", kNoteShown_us);
  return false;
}

void RenderPage() {
  const printer::Destination& destination = g_printer.destination;
  std::string error;
  bool ok = false;
  ++g_printer.pages_rendered;
  const std::string path = printer::PagePath(destination.target, g_printer.pages_rendered);
  std::string placed;
  switch (destination.kind) {
    case DestinationKind::kPng:
      ok = WritePage(path, true, false, &placed, &error);
      break;
    case DestinationKind::kPdfFile:
      ok = WritePage(path, false, false, &placed, &error);
      break;
    case DestinationKind::kPrint:
      ok = KeepPrintout(destination.target, &placed, &error);
      if (ok) PrintAndTell(placed);
      break;
    case DestinationKind::kPdfCommand: {
      std::vector<uint8_t> pdf;
      ok = RenderPdf(&pdf, &error);
      if (ok && StartCommand()) {
        printer::WriteCommand(&g_printer.command, pdf.data(), pdf.size());
        FinishCommand();
      }
      break;
    }
    case DestinationKind::kFile:
    case DestinationKind::kCommand:
      return;
  }
  g_printer.page.clear();
  if (!ok) Fail(error);
}

void PassOn(const uint8_t* bytes, std::size_t count) {
  if (g_printer.failed) return;
  if (g_printer.destination.kind == DestinationKind::kCommand) {
    if (g_printer.command.pid <= 0 && !StartCommand()) return;
    printer::WriteCommand(&g_printer.command, bytes, count);
    return;  // a command that stopped reading is reported at its end
  }
  if (g_printer.out == nullptr) return;
  if (std::fwrite(bytes, 1, count, g_printer.out) != count) {
    Fail("cannot write to " + Quoted(g_printer.destination.target) + ": " + std::strerror(errno));
  }
}

// A command gets one printout: it ends with the page, so that a command
// such as lp prints it at once.
void PassOnByPage(const uint8_t* bytes, std::size_t count) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (!printer::ScanByte(&g_printer.scanner, bytes[i])) continue;
    PassOn(bytes + start, i + 1 - start);
    FinishCommand();
    start = i + 1;
  }
  if (start < count) PassOn(bytes + start, count - start);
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
      PassOn(data, count);
      break;
    case DestinationKind::kCommand:
      PassOnByPage(data, count);
      break;
    case DestinationKind::kPng:
    case DestinationKind::kPdfFile:
    case DestinationKind::kPdfCommand:
    case DestinationKind::kPrint:
      if (!g_printer.destination.target.empty()) Collect(data, count);
      break;
  }
}

namespace internal {

void SetPrintCommandLimitForTest(int limit_ms) {
  g_print_command_limit_ms = limit_ms > 0 ? limit_ms : kPrintCommandLimit_ms;
}

void PrinterStop() {
  if (!g_printer.opened) return;
  // A stop that came while a command worked: it is ended, nothing more.
  if (printer::EndWaitedCommand()) {
    g_printer = Printer{};
    return;
  }
  const printer::Destination& destination = g_printer.destination;
  switch (destination.kind) {
    case DestinationKind::kFile:
      if (g_printer.out != nullptr && std::fclose(g_printer.out) != 0) {
        Fail("cannot write to " + Quoted(destination.target) + ": " + std::strerror(errno));
      }
      break;
    case DestinationKind::kCommand:
      FinishCommand();
      break;
    case DestinationKind::kPng:
    case DestinationKind::kPdfFile:
    case DestinationKind::kPdfCommand:
    case DestinationKind::kPrint:
      if (g_printer.scanner.page_has_data) RenderPage();
      break;
  }
  g_printer = Printer{};
}

}  // namespace internal

}  // namespace vpc
