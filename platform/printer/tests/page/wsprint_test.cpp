// The wsprint tool's command line: what it writes and the exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the tool through the shell, so the arguments may hold redirections such as "> OUT". Returns
// its exit status, or -1, which no case expects, when it did not exit normally.
int RunWsprint(const std::string& arguments) {
  const std::string command = std::string(WSPRINT_PATH) + " " + arguments + " 2>/dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A folder of this run's own: suites of several builds may run at once.
fs::path ScratchFolder(const char* name) {
  const fs::path folder =
      fs::path(::testing::TempDir()) / (std::string(name) + "." + std::to_string(getpid()));
  // Leftovers of an earlier run with the same process number would otherwise pass for output.
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct CommandLineCase {
  const char* name;
  std::string arguments;  // OUT stands for the output file
  // 0 when the output was written, 1 when a file could not be read or written, 2 when the command
  // line is refused.
  int exit_status;
  const char* output_starts;  // nullptr: no output file is left
};

TEST(WsprintTest, WritesTheRequestedPageOrSaysWhyNot) {
  const fs::path out = ScratchFolder("wsprint_out") / "out";
  const std::string pixel = std::string(CORPUS_DIR) + "/pixel.prn";
  const CommandLineCase cases[] = {
      {"png", "png " + pixel + " OUT", 0, "\x89PNG"},
      {"pdf letter", "pdf " + pixel + " OUT", 0, "%PDF-"},
      {"pdf a4", "pdf " + pixel + " OUT --paper a4", 0, "%PDF-"},
      {"pdf to standard output", "pdf " + pixel + " - > OUT", 0, "%PDF-"},
      {"stream from standard input", "png - OUT < " + pixel, 0, "\x89PNG"},
      {"missing stream", "png /no/such/file.prn OUT", 1, nullptr},
      {"unwritable output", "pdf " + pixel + " /no/such/dir/page.pdf", 1, nullptr},
      {"no arguments", "", 2, nullptr},
      {"unknown format", "jpg " + pixel + " OUT", 2, nullptr},
      {"unknown paper", "pdf " + pixel + " OUT --paper b5", 2, nullptr},
      {"paper for a png", "png " + pixel + " OUT --paper a4", 2, nullptr},
  };
  for (const CommandLineCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the file of the case before could satisfy the next one, or break the cases that
    // expect none.
    fs::remove(out);
    std::string arguments = c.arguments;
    // Only the first OUT is replaced; cases without one, such as the empty command line, run as
    // they stand.
    if (const std::size_t at = arguments.find("OUT"); at != std::string::npos) {
      arguments.replace(at, 3, out.string());
    }
    EXPECT_EQ(RunWsprint(arguments), c.exit_status);
    if (c.output_starts == nullptr) {
      EXPECT_FALSE(fs::exists(out));
    } else {
      // rfind from position 0 can only match at the start, so this is a prefix test.
      EXPECT_EQ(ReadFile(out).rfind(c.output_starts, 0), 0u);
    }
  }
}

// A saved file of several printouts (each certificate appended) gives one
// page each: PDF pages, and numbered pictures.
TEST(WsprintTest, EachPrintoutOfAFileIsAPageOfItsOwn) {
  const fs::path folder = ScratchFolder("wsprint_pages");
  const std::string pixel = ReadFile(std::string(CORPUS_DIR) + "/pixel.prn");
  const std::string blank = ReadFile(std::string(CORPUS_DIR) + "/blank.prn");
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // tool reads it.
  std::ofstream(folder / "three.prn", std::ios::binary) << pixel << blank << pixel;
  const std::string in = (folder / "three.prn").string();
  ASSERT_EQ(RunWsprint("pdf " + in + " " + (folder / "pages.pdf").string()), 0);
  const std::string pdf = ReadFile(folder / "pages.pdf");
  EXPECT_NE(pdf.find("/Count 3"), std::string::npos);
  ASSERT_EQ(RunWsprint("png " + in + " " + (folder / "page.png").string()), 0);
  for (const char* name : {"page.png", "page-2.png", "page-3.png"}) {
    EXPECT_EQ(ReadFile(folder / name).rfind("\x89PNG", 0), 0u) << name;
  }
  // The end of the file must not count as one more, empty page.
  EXPECT_FALSE(fs::exists(folder / "page-4.png"));
  // The first and third printouts are the same bytes, so equal pictures show that nothing carries
  // over from the blank page between them; the second must differ.
  EXPECT_EQ(ReadFile(folder / "page.png"), ReadFile(folder / "page-3.png"));
  EXPECT_NE(ReadFile(folder / "page.png"), ReadFile(folder / "page-2.png"));
  fs::remove_all(folder);
}

}  // namespace
