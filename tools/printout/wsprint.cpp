// wsprint: turns a saved printer stream (the 9-pin bit-image bytes the
// launcher sends) into pictures or a PDF, for today's printers; a file of
// several printouts gives one page each.
//
//   wsprint png IN.prn OUT.png    (OUT.png, OUT-2.png, ...: one per printout)
//   wsprint pdf IN.prn OUT.pdf [--paper a4|letter]   (one PDF page each)
//   wsprint --help | --version
//
// IN may be "-" for standard input, and the PDF's OUT "-" for standard
// output (wsprint pdf page.prn - | lp). A failed write leaves what was at
// OUT as it was. Exit status 0 on success, 1 when a file cannot be read or
// written, 2 on a wrong command line.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer/output_file.h"
#include "platform/printer/page.h"
#include "platform/printer/printer_stream.h"
#include "wordskills_version.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
// A certificate's stream is about 32 KB: this holds hundreds of them, and
// stops an input without end (/dev/zero) before it fills the memory.
constexpr std::size_t kMostStreamBytes = 16 * 1024 * 1024;

constexpr char kUsage[] =
    "usage: wsprint png IN.prn OUT.png\n"
    "       wsprint pdf IN.prn OUT.pdf [--paper a4|letter]\n";

int Usage() {
  std::fputs(kUsage, stderr);
  return kExitUsage;
}

// --help and --version answer on standard output; -1 for anything else.
int AnswerOption(std::string_view option) {
  if (option == "--help") {
    std::fputs(kUsage, stdout);
    std::fputs(
        "Turns saved printouts of Word Skills into PNG pictures or a PDF, a page each.\n"
        "IN may be - for standard input, and the PDF's OUT - for standard output.\n",
        stdout);
    return 0;
  }
  if (option == "--version") {
    std::printf("wsprint (Word Skills) %s\n", WORDSKILLS_VERSION);
    return 0;
  }
  return -1;
}

bool ReadStream(const std::string& path, std::vector<uint8_t>* stream) {
  const bool from_stdin = path == "-";
  std::FILE* in = from_stdin ? stdin : std::fopen(path.c_str(), "rb");
  if (in == nullptr) {
    std::fprintf(stderr, "wsprint: cannot open %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  char buffer[65536];
  bool too_long = false;
  for (std::size_t n; !too_long && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
    stream->insert(stream->end(), buffer, buffer + n);
    too_long = stream->size() > kMostStreamBytes;
  }
  const bool failed = std::ferror(in) != 0;
  if (!from_stdin) std::fclose(in);
  if (too_long) {
    std::fprintf(stderr, "wsprint: %s: longer than %zu KB, not a saved printout\n", path.c_str(),
                 kMostStreamBytes / 1024);
    return false;
  }
  if (failed) std::fprintf(stderr, "wsprint: cannot read %s\n", path.c_str());
  return !failed;
}

int Failed(const std::string& error) {
  std::fprintf(stderr, "wsprint: %s\n", error.c_str());
  return kExitFailure;
}

int WritePdf(const std::vector<std::vector<uint8_t>>& pages, vpc::PaperSize paper,
             const std::string& path) {
  std::string error;
  if (path == "-") {
    if (!vpc::RenderPrintoutPdfPages(pages, paper, stdout, &error)) return Failed(error);
    return 0;
  }
  vpc::OutputFile output;
  if (!vpc::OutputOpen(path, &output, &error)) return Failed(error);
  if (!vpc::RenderPrintoutPdfPages(pages, paper, output.file, &error)) {
    vpc::OutputAbandon(&output);
    return Failed(error);
  }
  if (!vpc::OutputCommit(&output, &error)) return Failed(error);
  return 0;
}

int WritePngs(const std::vector<std::vector<uint8_t>>& pages, const std::string& path) {
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const std::string page_path = vpc::printer::PagePath(path, static_cast<int>(i) + 1);
    std::string error;
    vpc::OutputFile output;
    if (!vpc::OutputOpen(page_path, &output, &error)) return Failed(error);
    if (!vpc::RenderPrintoutPng(pages[i], output.file, &error)) {
      vpc::OutputAbandon(&output);
      return Failed(error + " (" + page_path + ")");
    }
    if (!vpc::OutputCommit(&output, &error)) return Failed(error);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2) {
    const int status = AnswerOption(argv[1]);
    if (status >= 0) return status;
  }
  if (argc < 4) return Usage();
  const std::string_view format = argv[1];
  const std::string in_path = argv[2];
  const std::string out_path = argv[3];
  vpc::PaperSize paper = vpc::PaperSize::kLetter;
  if (format == "pdf" && argc == 6 && std::string_view(argv[4]) == "--paper") {
    const std::string_view name = argv[5];
    if (name == "a4") {
      paper = vpc::PaperSize::kA4;
    } else if (name != "letter") {
      return Usage();
    }
  } else if (argc != 4 || (format != "png" && format != "pdf")) {
    return Usage();
  }
  if (format == "png" && out_path == "-") return Usage();

  std::vector<uint8_t> stream;
  if (!ReadStream(in_path, &stream)) return kExitFailure;
  std::vector<std::vector<uint8_t>> pages = vpc::printer::SplitPages(stream);
  if (pages.empty()) pages.emplace_back();  // an empty stream is a blank page
  if (format == "pdf") return WritePdf(pages, paper, out_path);
  return WritePngs(pages, out_path);
}
