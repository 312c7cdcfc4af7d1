// The printer device inside whole programs: whatever way a program ends,
// its printout is complete at the destination, through the real renderer
// for the rendered destinations.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kBlankPageBytes = 485;

class PrinterProcessTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("printer_process_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Read(const std::string& name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Runs the probe headless in the folder; "idle" is ended with SIGTERM.
  // Returns its exit status.
  int Probe(const std::string& printer, const std::string& how) {
    std::string run =
        "rm -f out.txt; env WORDSKILLS_VIDEO=headless 'WORDSKILLS_PRINTER=" + printer + "' " +
        PRINTER_PROBE + " " + how + " > out.txt 2>&1";
    // The signal goes to the probe alone, as a window manager's would; a
    // watchdog ends a probe that ignores it.
    std::string script = how == "idle"
                             ? run +
                                   " & pid=$!; (sleep 20; kill -KILL $pid 2>/dev/null) &"
                                   " until grep -q ready out.txt 2>/dev/null; do sleep 0.02; done;"
                                   " kill -TERM $pid; wait $pid"
                             : run;
    int status = std::system(("cd " + folder_.string() + " && " + script).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path folder_;
};

struct EndCase {
  const char* how;
  int status;
  std::size_t bytes;
};

class PrinterEndTest : public PrinterProcessTest, public testing::WithParamInterface<EndCase> {};

TEST_P(PrinterEndTest, FileAndCommandGetTheWholePrintout) {
  EXPECT_EQ(Probe("page.prn", GetParam().how), GetParam().status) << Read("out.txt");
  EXPECT_EQ(Read("page.prn").size(), GetParam().bytes);
  EXPECT_EQ(Probe("|cat > piped.prn", GetParam().how), GetParam().status) << Read("out.txt");
  EXPECT_EQ(Read("piped.prn").size(), GetParam().bytes);
}

TEST_P(PrinterEndTest, RenderedPageIsWritten) {
  EXPECT_EQ(Probe("png:page.png", GetParam().how), GetParam().status) << Read("out.txt");
  EXPECT_EQ(Read("page.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(Probe("pdf|cat > page.pdf", GetParam().how), GetParam().status) << Read("out.txt");
  EXPECT_EQ(Read("page.pdf").substr(0, 5), "%PDF-");
}

INSTANTIATE_TEST_SUITE_P(Ends, PrinterEndTest,
                         testing::Values(EndCase{"exit", 5, kBlankPageBytes},
                                         EndCase{"return", 0, kBlankPageBytes},
                                         EndCase{"idle", 130, kBlankPageBytes},
                                         EndCase{"unfinished", 0, kBlankPageBytes - 2}));

TEST_F(PrinterProcessTest, CommandThatFailsIsReportedAndTheProgramEndsAsItWould) {
  EXPECT_EQ(Probe("|cat > /dev/null; exit 7", "exit"), 5);
  EXPECT_EQ(Read("out.txt"),
            "printer: command 'cat > /dev/null; exit 7' failed with exit status 7\n");
}

}  // namespace
