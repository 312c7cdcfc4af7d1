// The wsprint tool's command line: what it writes and the exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

int RunWsprint(const std::string& arguments) {
  const std::string command = std::string(WSPRINT_PATH) + " " + arguments + " 2>/dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct CommandLineCase {
  const char* name;
  std::string arguments;  // OUT stands for the output file
  int exit_status;
  const char* output_starts;  // nullptr: no output file is left
};

TEST(WsprintTest, WritesTheRequestedPageOrSaysWhyNot) {
  const fs::path out = fs::path(::testing::TempDir()) / "wsprint_out";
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
    fs::remove(out);
    std::string arguments = c.arguments;
    if (const std::size_t at = arguments.find("OUT"); at != std::string::npos) {
      arguments.replace(at, 3, out.string());
    }
    EXPECT_EQ(RunWsprint(arguments), c.exit_status);
    if (c.output_starts == nullptr) {
      EXPECT_FALSE(fs::exists(out));
    } else {
      EXPECT_EQ(ReadFile(out).rfind(c.output_starts, 0), 0u);
    }
  }
}

}  // namespace
