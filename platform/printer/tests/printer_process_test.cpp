// The printer device inside whole programs: whatever way a program ends,
// its printout is complete at the destination, through the real renderer
// for the rendered destinations.
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <string>

#include "tests/common/program_run.h"
#include "tests/common/scratch_folder.h"

namespace {

constexpr std::size_t kBlankPageBytes = 485;

class PrinterProcessTest : public testing::Test {
 protected:
  std::string Read(const std::string& name) const {
    return name == "out.txt" ? output_ : folder_.Read(name);
  }
  // Runs the probe headless in the folder; "idle" is ended with SIGTERM
  // once it says it is ready, as a window manager's signal would. Returns
  // its exit status.
  int Probe(const std::string& printer, const std::string& how) {
    test_common::RunOptions options;
    options.folder = folder_.path();
    options.args = {how};
    options.env = {"WORDSKILLS_PRINTER=" + printer};
    if (how == "idle") options.ready_output = "ready";
    options.timeout_ms = 20000;
    const test_common::RunResult run = test_common::RunProgram(PRINTER_PROBE, options);
    output_ = run.out + run.err;
    return run.status;
  }
  test_common::ScratchFolder folder_{"printer_process_"};
  std::string output_;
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
                                         EndCase{"unfinished", 0, kBlankPageBytes - 2}),
                         [](const testing::TestParamInfo<EndCase>& info) {
                           return std::string(info.param.how);
                         });

TEST_F(PrinterProcessTest, CommandThatFailsIsReportedAndTheProgramEndsAsItWould) {
  EXPECT_EQ(Probe("|cat > /dev/null; exit 7", "exit"), 5);
  EXPECT_EQ(Read("out.txt"),
            "printer: command 'cat > /dev/null; exit 7' failed with exit status 7\n");
}

// A command that never ends: a stop still ends the program at once, with
// 130, and the command's process group with it (one that holds out against
// SIGTERM is killed after a short grace).
TEST_F(PrinterProcessTest, StopEndsAProgramWaitingOnACommandThatNeverEnds) {
  for (const char* printer :
       {"|echo $$ > command.pid; exec sleep 1000", "pdf|echo $$ > command.pid; exec sleep 1000",
        "|trap '' TERM; echo $$ > command.pid; exec sleep 1000"}) {
    SCOPED_TRACE(printer);
    folder_.Remove("command.pid");
    test_common::RunOptions options;
    options.folder = folder_.path();
    options.args = {"exit"};
    options.env = {std::string("WORDSKILLS_PRINTER=") + printer};
    options.ready_file = folder_.File("command.pid");
    options.ready_delay_ms = 200;
    options.timeout_ms = 10000;
    const test_common::RunResult run = test_common::RunProgram(PRINTER_PROBE, options);
    EXPECT_EQ(run.status, 130) << run.err;
    EXPECT_GE(run.ms_after_signal, 0);
    EXPECT_LT(run.ms_after_signal, 1000);
    const int command = std::atoi(folder_.Read("command.pid").c_str());
    ASSERT_GT(command, 0);
    EXPECT_TRUE(kill(command, 0) != 0 && errno == ESRCH) << "the command still runs";
  }
}

// A command that ends well but leaves part of the printout unread.
TEST_F(PrinterProcessTest, CommandThatEndsWithoutReadingThePrintoutIsReported) {
  for (const std::string command : {"true", "head -c 10 > /dev/null"}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(Probe("|" + command, "exit"), 5);
    EXPECT_EQ(Read("out.txt"),
              "printer: command '" + command + "' stopped reading before the printout ended\n");
  }
}

}  // namespace
