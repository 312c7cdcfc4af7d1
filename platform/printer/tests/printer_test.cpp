// The printer device against real files and commands; pages are rendered by
// the stand-in renderer.
#include "platform/printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/layers.h"
#include "platform/printer/tests/fake_page.h"
#include "platform/testing.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing file and an empty one look
// the same to the callers. Binary mode keeps CR, LF and NUL bytes as they are.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Both overloads pass a pointer with a length, so NUL bytes inside a printout are sent like
// others.
void Print(const std::string& bytes) {
  vpc::PrinterWrite(bytes.data(), bytes.size());
}
void Print(const std::vector<uint8_t>& bytes) {
  vpc::PrinterWrite(bytes.data(), bytes.size());
}

// A page as the launcher sends it: line spacing, one bit-image line, reset.
std::vector<uint8_t> Page(uint8_t dots) {
  // The length is 3 + 4 + 2 + 2 + 2 = 13 bytes, which is the 13 in the "PDF of 13 bytes" texts
  // expected below. The count 2, 0 covers the two dot bytes, so no value of dots can be taken for
  // a command.
  return {0x1B, 0x33, 0x18, 0x1B, 0x4B, 2, 0, dots, dots, 0x0D, 0x0A, 0x1B, 0x40};
}

// The same 13 bytes as a string, the form in which PrintTo takes its writes.
std::string PageText(uint8_t dots) {
  std::vector<uint8_t> page = Page(dots);
  return std::string(page.begin(), page.end());
}

class PrinterTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side apart; the removal below clears
    // what an earlier process with the same id may have left.
    folder_ = fs::temp_directory_path() / ("printer_test_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    saved_folder_ = fs::current_path();
    fs::current_path(folder_);
    printer_test::g_render_calls.clear();
    printer_test::g_render_fails = false;
  }
  void TearDown() override {
    // The printout is ended first, while its setting and folder still exist; a test that stops at
    // a failed ASSERT can leave one open.
    vpc::internal::PrinterStop();
    unsetenv("WORDSKILLS_PRINTER");
    unsetenv("WORDSKILLS_PAPER");
    // The process has to leave the folder before it is deleted, or the next SetUp could not read
    // its current folder.
    fs::current_path(saved_folder_);
    fs::remove_all(folder_);
  }
  // Prints `writes` to `setting` (null: unset) and returns what the device said on stderr.
  std::string PrintTo(const char* setting, const std::vector<std::string>& writes) {
    // The setting must be in place before the first write, since the destination is opened at the
    // first byte. It stays set after the return, until TearDown or another call changes it.
    if (setting) {
      setenv("WORDSKILLS_PRINTER", setting, 1);
    } else {
      unsetenv("WORDSKILLS_PRINTER");
    }
    testing::internal::CaptureStderr();
    for (const std::string& bytes : writes) Print(bytes);
    // Ending the printout comes before reading the capture, because a command's exit status can be
    // known and reported only once its input has been closed.
    vpc::internal::PrinterStop();
    return testing::internal::GetCapturedStderr();
  }
  fs::path folder_;
  fs::path saved_folder_;
};

TEST_F(PrinterTest, UnsetWritesPrintoutPrnInTheCurrentFolder) {
  // The two writes arrive joined in one file, and the bytes need no closing reset to be kept.
  EXPECT_EQ(PrintTo(nullptr, {"\x1b@", "abc"}), "");
  EXPECT_EQ(ReadFile("printout.prn"), "\x1b@abc");
}

TEST_F(PrinterTest, FileIsOpenedAtTheFirstByteAndAppendedTo) {
  setenv("WORDSKILLS_PRINTER", "out.prn", 1);
  vpc::internal::PrinterStop();  // a program that prints nothing touches nothing
  EXPECT_FALSE(fs::exists("out.prn"));
  std::ofstream("out.prn") << "earlier|";
  // The explicit length is needed because the bytes begin with a NUL, at which a plain C string
  // would end.
  std::string binary("\x00\x1b\x4b\xff\r\n", 6);
  EXPECT_EQ(PrintTo("out.prn", {binary, "more"}), "");
  EXPECT_EQ(ReadFile("out.prn"), "earlier|" + binary + "more");
}

TEST_F(PrinterTest, CommandRunsOnceWithTheBytesOnItsInput) {
  // The shell line adds "run" to runs.txt each time it starts, so a second start for the second
  // write would show as a second line.
  EXPECT_EQ(PrintTo("|echo run >> runs.txt; cat > got.prn", {"first ", "second"}), "");
  EXPECT_EQ(ReadFile("got.prn"), "first second");
  EXPECT_EQ(ReadFile("runs.txt"), "run\n");
}

// The name becomes part of the test's name, so it has to consist of letters and digits. The report
// is the entire expected stderr text, so a repeated message fails the comparison too.
struct FailureCase {
  const char* name;
  const char* setting;
  const char* report;
};

class PrinterFailureTest : public PrinterTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(PrinterFailureTest, IsReportedOnceAndTheProgramGoesOn) {
  // Three writes let the device meet more bytes after the first has failed, which is where a
  // repeated report would show. The size also keeps a command that stops reading from having
  // everything buffered in the pipe.
  std::vector<std::string> writes(3, std::string(100000, 'x'));  // more than a pipe holds
  EXPECT_EQ(PrintTo(GetParam().setting, writes), GetParam().report);
  // Runs in the same process straight after the failure, so an error state that outlived
  // PrinterStop would show here.
  EXPECT_EQ(PrintTo(nullptr, {"after"}), "");  // the next printout starts afresh
}

// The rows fail at different stages: reading the setting, opening, writing, and the command's end.
// /dev/full is a Linux device that opens normally but refuses writes for lack of space.
INSTANTIATE_TEST_SUITE_P(
    Destinations, PrinterFailureTest,
    testing::Values(
        FailureCase{"MissingFolder", "/nonexistent-folder/out.prn",
                    "printer: cannot open '/nonexistent-folder/out.prn': No such file or "
                    "directory\n"},
        FailureCase{"CommandFails", "|cat > /dev/null; exit 3",
                    "printer: command 'cat > /dev/null; exit 3' failed with exit status 3\n"},
        FailureCase{"CommandStopsReading", "|head -c 10 > /dev/null",
                    "printer: command 'head -c 10 > /dev/null' stopped reading before the "
                    "printout ended\n"},
        FailureCase{"NoCommand", "|", "printer: no command after '|' in WORDSKILLS_PRINTER\n"},
        FailureCase{"FullDevice", "/dev/full",
                    "printer: cannot write to '/dev/full': No space left on device\n"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(PrinterTest, BrokenPipeLeavesTheSignalAsItWas) {
  struct sigaction before {};
  // With a null new action, sigaction just reads the current one.
  sigaction(SIGPIPE, nullptr, &before);
  // The command exits without reading, and 200000 bytes exceed the usual pipe capacity, so the
  // write is bound to meet a closed pipe.
  PrintTo("|true", {std::string(200000, 'x')});
  struct sigaction after {};
  sigaction(SIGPIPE, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST_F(PrinterTest, PngPagesAreRenderedAsEachIsComplete) {
  setenv("WORDSKILLS_PRINTER", "png:shots/page.png", 1);
  fs::create_directory("shots");
  Print(Page(0xC0));
  ASSERT_EQ(printer_test::g_render_calls.size(), 1u);  // at the reset, not at the end
  Print(Page(0x03));
  // These 5 bytes hold no reset, so they are not drawn until PrinterStop ends the printout; hence
  // "PNG of 5 bytes" in the third file.
  Print(std::vector<uint8_t>{0x1B, 0x4B, 1, 0, 0xFF});  // a page cut short
  vpc::internal::PrinterStop();
  // An ASSERT, because the lines below index the vector and must not run if it is shorter.
  ASSERT_EQ(printer_test::g_render_calls.size(), 3u);
  EXPECT_EQ(printer_test::g_render_calls[0].stream, Page(0xC0));
  EXPECT_EQ(printer_test::g_render_calls[1].stream, Page(0x03));
  EXPECT_EQ(ReadFile("shots/page.png"), "PNG of 13 bytes");
  EXPECT_EQ(ReadFile("shots/page-2.png"), "PNG of 13 bytes");
  EXPECT_EQ(ReadFile("shots/page-3.png"), "PNG of 5 bytes");
}

TEST_F(PrinterTest, PdfGoesToAFileOrACommandOnTheChosenPaper) {
  // PrintTo leaves this variable alone, so it holds for the first printout and is removed before
  // the second, which then falls back to letter.
  setenv("WORDSKILLS_PAPER", "a4", 1);
  EXPECT_EQ(PrintTo("pdf:page.pdf", {PageText(1)}), "");
  EXPECT_EQ(ReadFile("page.pdf"), "PDF of 13 bytes");
  unsetenv("WORDSKILLS_PAPER");
  EXPECT_EQ(PrintTo("pdf|cat > piped.pdf", {PageText(1)}), "");
  EXPECT_EQ(ReadFile("piped.pdf"), "PDF of 13 bytes");
  ASSERT_EQ(printer_test::g_render_calls.size(), 2u);
  EXPECT_EQ(printer_test::g_render_calls[0].paper, vpc::PaperSize::kA4);
  EXPECT_EQ(printer_test::g_render_calls[1].paper, vpc::PaperSize::kLetter);
}

TEST_F(PrinterTest, RenderingFailuresAreReportedOnce) {
  printer_test::g_render_fails = true;
  std::string page = PageText(1);
  // Both pages fail to draw, yet one line is expected for the whole printout.
  EXPECT_EQ(PrintTo("png:page.png", {page, page}), "printer: cannot draw the page\n");
  // The command would exit with 1, but the drawing failure is the sole message; the same command
  // is reported below once drawing works again.
  EXPECT_EQ(PrintTo("pdf|cat > /dev/null; exit 1", {page}), "printer: cannot draw the page\n");
  printer_test::g_render_fails = false;
  EXPECT_EQ(PrintTo("pdf|cat > /dev/null; exit 1", {page}),
            "printer: command 'cat > /dev/null; exit 1' failed with exit status 1\n");
  // An unknown paper is a warning: the text says that letter is used in its place.
  setenv("WORDSKILLS_PAPER", "legal", 1);
  EXPECT_EQ(PrintTo("pdf:page.pdf", {page}),
            "printer: WORDSKILLS_PAPER must be letter or a4; using letter\n");
}

// lpstat of a print server that has no default printer (in the C locale,
// as the printer asks it).
const char kNoDefaultPrinter[] =
    "[ \"$LC_ALL\" = C ] || exit 9; [ \"$1\" = -r ] && echo 'scheduler is running' || "
    "echo 'no system default destination'";

// The family's printout: each page a PDF under a free name, sent to the
// default printer when there is one, and its place told.
class PrintTest : public PrinterTest {
 protected:
  void SetUp() override {
    // The base SetUp has to run first, since the folders below are relative to the current folder
    // it chooses.
    PrinterTest::SetUp();
    fs::create_directories("bin");
    fs::create_directories("Documents");
    saved_path_ = std::getenv("PATH");
    // These variables can name a default printer, so the tester's own environment would otherwise
    // decide the results. This also drops the LPDEST that a previous test in the process has set.
    for (const char* variable : {"LPDEST", "PRINTER"}) unsetenv(variable);
    printer_test::g_notes.clear();
  }
  void TearDown() override {
    // The PATH goes back before the base class deletes the folder that holds bin.
    setenv("PATH", saved_path_.c_str(), 1);
    PrinterTest::TearDown();
  }
  // A stand-in on PATH (before the real ones, if any).
  void StandIn(const std::string& name, const std::string& script) {
    // The stream is a temporary, so the script is written and closed by the end of this statement;
    // a file still open for writing could not be executed.
    std::ofstream("bin/" + name) << "#!/bin/sh\n" << script << "\n";
    fs::permissions("bin/" + name, fs::perms::owner_all);
    // Built from the saved PATH each time, so repeated calls do not pile up entries, but a PATH
    // that a test set by hand is replaced.
    setenv("PATH", (fs::current_path() / "bin").string().append(":" + saved_path_).c_str(), 1);
  }
  // What the device said: standard output, then standard error.
  std::string PrintPages(int pages) {
    // Each write is one complete page, reset included, so the count of writes is the count of
    // pages.
    std::vector<std::string> writes(pages, PageText(1));
    // Standard output is captured here and standard error inside PrintTo. The two are joined in a
    // fixed order, which says nothing about the order in which the lines were written.
    testing::internal::CaptureStdout();
    std::string errors = PrintTo("print:Documents/Certificate Anna Lee.pdf", writes);
    return testing::internal::GetCapturedStdout() + errors;
  }
  std::string saved_path_;
};

TEST_F(PrintTest, EachPageIsKeptUnderAFreeNameAndSentToTheDefaultPrinter) {
  // The print system answers in the user's language, unless asked in C's.
  StandIn("lpstat",
          "if [ \"$LC_ALL\" = C ]; then echo 'system default destination: office'; "
          "else echo 'systemvoreingestelltes Ziel: office'; fi");
  // Copied into a string because setenv may invalidate the pointer that getenv returned.
  const std::string saved_all = std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "";
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  // Adds one line with all its arguments per call, so the log shows both how often lp ran and with
  // what.
  StandIn("lp", "echo \"$*\" >> lp.log");
  // Takes the first name, so the two pages must move on to (2) and (3), and its text proves later
  // that it was not overwritten.
  std::ofstream("Documents/Certificate Anna Lee.pdf") << "an earlier certificate";
  EXPECT_EQ(PrintPages(2),
            "\nprinter: the printout is saved as Documents/Certificate Anna Lee (2).pdf and was "
            "sent to the printer office\n"
            "\nprinter: the printout is saved as Documents/Certificate Anna Lee (3).pdf and was "
            "sent to the printer office\n");
  EXPECT_EQ(ReadFile("Documents/Certificate Anna Lee.pdf"), "an earlier certificate");
  EXPECT_EQ(ReadFile("Documents/Certificate Anna Lee (2).pdf"), "PDF of 13 bytes");
  // The title after -t is the bare file name, while the path after -- keeps its folder. There is
  // one lp call for each page.
  EXPECT_EQ(ReadFile("lp.log"),
            "-s -o print-scaling=none -t Certificate Anna Lee (2).pdf -- Documents/Certificate "
            "Anna Lee (2).pdf\n"
            "-s -o print-scaling=none -t Certificate Anna Lee (3).pdf -- Documents/Certificate "
            "Anna Lee (3).pdf\n");
  EXPECT_EQ(printer_test::g_notes,
            (std::vector<std::string>{
                "printed, and saved in Documents as Certificate Anna Lee (2).pdf",
                "printed, and saved in Documents as Certificate Anna Lee (3).pdf"}));
  setenv("LC_ALL", saved_all.c_str(), 1);
}

// Whatever is at the certificate's name is never written through or waited
// on: the page takes the next free name.
TEST_F(PrintTest, ALinkOrFifoAtTheNameIsPassedOver) {
  StandIn("lpstat", kNoDefaultPrinter);
  const std::string name = "Documents/Certificate Anna Lee.pdf";
  for (const char* kind : {"link to /dev/null", "FIFO", "folder"}) {
    SCOPED_TRACE(kind);
    // A fresh folder each round keeps "(2)" free; otherwise the second round's page would have to
    // take "(3)". Removing a link this way does not touch its target.
    fs::remove_all("Documents");
    fs::create_directories("Documents");
    // The first letter of the kind selects the obstacle, and its case matters: 'F' is the FIFO and
    // 'f' the folder.
    if (kind[0] == 'l') fs::create_symlink("/dev/null", name);
    if (kind[0] == 'F') {
      // Opening a FIFO for writing normally blocks until a reader appears, so a device that tried
      // it would hang here.
      ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
    }
    if (kind[0] == 'f') fs::create_directory(name);
    EXPECT_EQ(PrintPages(1),
              "\nprinter: the printout is saved as Documents/Certificate Anna Lee (2).pdf; no "
              "printer is set up to send it to\n");
    EXPECT_EQ(ReadFile("Documents/Certificate Anna Lee (2).pdf"), "PDF of 13 bytes");
  }
}

// A folder that cannot take the page: it goes to the home folder, and the
// window says where it went, or that it was not kept at all.
TEST_F(PrintTest, APrintoutThatCannotBeWrittenGoesToTheHomeFolder) {
  StandIn("lpstat", kNoDefaultPrinter);
  const std::string here = fs::current_path().string();
  const std::string saved_home = std::getenv("HOME") ? std::getenv("HOME") : "";
  // The folder Gone is not created, so the first attempt fails in both rows; they differ in
  // whether the home folder exists to take the page.
  const struct {
    std::string home;
    const char* errors;
    const char* note;
  } cases[] = {
      {here,
       "\nprinter: the printout is saved as HERE/Certificate.pdf; no printer is set up to send it "
       "to\n"
       "printer: cannot create Gone/Certificate.pdf: No such file or directory; the printout "
       "went to the home folder instead\n",
       "printout saved in your home folder as Certificate.pdf"},
      {"/nowhere", "printer: cannot create Gone/Certificate.pdf: No such file or directory\n",
       "the printout could not be saved"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.home);
    printer_test::g_notes.clear();
    setenv("HOME", c.home.c_str(), 1);
    testing::internal::CaptureStdout();
    const std::string errors = PrintTo("print:Gone/Certificate.pdf", {PageText(1)});
    std::string said = testing::internal::GetCapturedStdout() + errors;
    // The test folder's path contains the process id, so it is replaced by a fixed word before
    // comparing. In the second row the path does not occur and the text stays as it is.
    if (const std::size_t at = said.find(here + "/"); at != std::string::npos) {
      said.replace(at, here.size(), "HERE");
    }
    EXPECT_EQ(said, c.errors);
    EXPECT_EQ(printer_test::g_notes, std::vector<std::string>{c.note});
  }
  setenv("HOME", saved_home.c_str(), 1);
}

// A print system that does not answer holds nobody up: after the time
// limit the child goes on, and the window says the page was not sent.
TEST_F(PrintTest, APrintSystemThatHangsIsGivenUpAndThePageKept) {
  vpc::internal::SetPrintCommandLimitForTest(300);
  const struct {
    const char* name;
    const char* lpstat;
    const char* said;
  } cases[] = {
      {"lpstat", "sleep 30",
       "\nprinter: the printout is saved as Documents/Certificate Anna Lee.pdf\n"
       "printer: lpstat did not answer within 1 s\n"},
      {"lp", "echo 'system default destination: office'",
       "\nprinter: the printout is saved as Documents/Certificate Anna Lee.pdf\n"
       "printer: lp did not send the page to office within 1 s\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all("Documents");
    fs::create_directories("Documents");
    printer_test::g_notes.clear();
    // With the first row lpstat itself hangs, so no printer is known; with the second it answers
    // at once and the hang moves on to lp.
    StandIn("lpstat", c.lpstat);
    StandIn("lp", "sleep 30");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(PrintPages(1), c.said);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(ReadFile("Documents/Certificate Anna Lee.pdf"), "PDF of 13 bytes");
    EXPECT_EQ(printer_test::g_notes,
              std::vector<std::string>{"printout saved in Documents as Certificate Anna Lee.pdf, "
                                       "but not sent to the printer"});
  }
  vpc::internal::SetPrintCommandLimitForTest(0);
}

TEST_F(PrintTest, WithoutADefaultPrinterThePageIsKeptAndTheLineSaysWhy) {
  // lpstat's answers as the C locale gives them, whatever the user's is.
  const std::string running = "[ \"$LC_ALL\" = C ] || exit 9; [ \"$1\" = -r ] && ";
  const struct {
    const char* name;
    std::string lpstat;  // "": none on PATH
    const char* why_not;
  } cases[] = {
      {"no default", kNoDefaultPrinter, "; no printer is set up to send it to"},
      {"no print server",
       running + "echo 'scheduler is not running' || echo 'no system default destination'",
       "; it was not sent to a printer: no print server answers"},
      {"no print system", "",
       "; it was not sent to a printer: there is no lp command (the cups-client package has it)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all("bin");
    fs::create_directories("bin");
    fs::remove_all("Documents");
    fs::create_directories("Documents");
    // Present in all rounds so that a wrong call would leave lp.log behind. In the last round it
    // is the absence of lpstat that leads to the "no lp command" text.
    StandIn("lp", "echo \"$*\" >> lp.log");
    if (!c.lpstat.empty()) StandIn("lpstat", c.lpstat);
    // Narrows PATH to bin so that a real lpstat on the machine is not found. It has to follow
    // StandIn, which would put the saved PATH back.
    if (c.lpstat.empty()) setenv("PATH", (fs::current_path() / "bin").c_str(), 1);
    EXPECT_EQ(
        PrintPages(1),
        std::string("\nprinter: the printout is saved as Documents/Certificate Anna Lee.pdf") +
            c.why_not + "\n");
    EXPECT_EQ(ReadFile("Documents/Certificate Anna Lee.pdf"), "PDF of 13 bytes");
    EXPECT_FALSE(fs::exists("lp.log"));
  }
}

TEST_F(PrintTest, TheTitleNamesTheFolderAsTheFamilyKnowsIt) {
  const std::string here = fs::current_path().string();
  const std::string saved_home = std::getenv("HOME") ? std::getenv("HOME") : "";
  // The same file is named in three ways, depending on where the home folder lies: above
  // Documents, Documents itself, or elsewhere, when the full path is shown.
  const struct {
    std::string home;
    std::string note;
  } cases[] = {
      {here, "printout saved in ~/Documents as Certificate.pdf"},
      {here + "/Documents", "printout saved in your home folder as Certificate.pdf"},
      {"/nowhere", "printout saved in " + here + "/Documents as Certificate.pdf"},
  };
  // An lpstat that fails without an answer means nothing is sent, so the notes say "saved" and not
  // "printed".
  StandIn("lpstat", "exit 1");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.home);
    // Without this the second round would find the name taken and save as "Certificate (2).pdf".
    fs::remove("Documents/Certificate.pdf");
    printer_test::g_notes.clear();
    setenv("HOME", c.home.c_str(), 1);
    testing::internal::CaptureStdout();
    PrintTo(("print:" + here + "/Documents/Certificate.pdf").c_str(), {PageText(1)});
    // Ends the capture and drops its text; this test looks at the notes alone.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(printer_test::g_notes, std::vector<std::string>{c.note});
  }
  setenv("HOME", saved_home.c_str(), 1);
}

TEST_F(PrintTest, LpThatFailsIsReportedAndThePageKept) {
  setenv("LPDEST", "office", 1);
  StandIn("lp", "exit 3");
  EXPECT_EQ(PrintPages(1),
            "\nprinter: the printout is saved as Documents/Certificate Anna Lee.pdf\n"
            "printer: lp could not send the page to office (exit status 3)\n");
  EXPECT_EQ(ReadFile("Documents/Certificate Anna Lee.pdf"), "PDF of 13 bytes");
}

}  // namespace
