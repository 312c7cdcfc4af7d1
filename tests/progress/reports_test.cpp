// wsprogress, the report's program: what is at a report's name, children
// whose names make the same file name, many children, and signals.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/program_run.h"
#include "tests/common/scratch_folder.h"

namespace {

// Runs the real wsprogress program on a history made for the test and checks its exit status, its
// messages and the files it leaves in reports/. History turns "First,Last" strings into game
// lines, the fixture's Report writes them and starts the program, and Path and Reported look at
// the result. Report names carry the day of the run and not the day of the games, which is why
// Path needs today's date. Whatever should already lie at a report's name has to be put there
// before Report is called.
std::string Today() {
  std::time_t now = std::time(nullptr);
  char text[16] = "";
  std::strftime(text, sizeof text, "%Y-%m-%d", std::localtime(&now));
  return text;
}

// Each child is pasted in as two ready fields, so "Anna," is a child with an empty last name. All
// games have the same date and time, which leaves the order of the lines to decide who played
// last.
std::string History(const std::vector<std::string>& children) {
  std::string lines = "date,time,first_name,last_name,game,score,possible\n";
  for (const std::string& child : children) {
    lines += "2026-12-21,10:00:00," + child + ",Compound Words,4,12\n";
  }
  return lines;
}

// `count` children, "Child1,Lee" ...
std::vector<std::string> Numbered(int count) {
  std::vector<std::string> children;
  for (int i = 1; i <= count; ++i) children.push_back("Child" + std::to_string(i) + ",Lee");
  return children;
}

// Each test gets a new fixture object, and so a folder_ of its own; runs within one test share it.
class Reports : public testing::Test {
 protected:
  test_common::RunResult Report(const std::vector<std::string>& children,
                                const std::string& only = "") {
    folder_.Write("history.csv", History(children));
    // The result is not checked, because the folder may be there already: from an earlier run in
    // the same test, or made by the test to put something in the way.
    mkdir(folder_.File("reports").c_str(), 0700);
    test_common::RunOptions options;
    options.args = {folder_.File("history.csv"), folder_.File("reports"), "a4"};
    // Added just when given, since an empty string would still reach the program as a fourth
    // argument.
    if (!only.empty()) options.args.push_back(only);
    return test_common::RunProgram(WSPROGRESS_PATH, options);
  }
  std::string Path(const std::string& words) const {
    return folder_.File("reports/Progress " + words + " " + Today() + ".pdf");
  }
  // The names in reports/.
  std::vector<std::string> Reported() const {
    // Names that begin with a dot are listed too; the signal test depends on that to find
    // temporary files.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.File("reports"))) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
  test_common::ScratchFolder folder_{"progress_reports_"};
};

// The full stop at the end of a name is dropped from the file name, so "Anna" and "Anna." collide
// and the later one gets " (2)". Without that, the second report would replace the first.
TEST_F(Reports, ChildrenWhoseNamesMakeTheSameFileNameHaveAFileEach) {
  const test_common::RunResult run = Report({"Anna,", "Anna.,", "Anna,Lee", "Anna,Lee."});
  EXPECT_EQ(run.status, 0) << run.err;
  for (const char* words : {"Anna", "Anna (2)", "Anna Lee", "Anna Lee (2)"}) {
    EXPECT_EQ(test_common::ReadWhole(Path(words)).rfind("%PDF-", 0), 0u) << words;
  }
}

// A FIFO or folder at a report's name is refused at once; a link there is
// replaced, its target left as it was.
TEST_F(Reports, WhatIsAtAReportsNameIsNeverWrittenThroughOrWaitedOn) {
  // Made before Report, so that the FIFO, the folder and the link are in place when the program
  // starts.
  mkdir(folder_.File("reports").c_str(), 0700);
  ASSERT_EQ(mkfifo(Path("Anna Lee").c_str(), 0600), 0);
  ASSERT_EQ(mkdir(Path("Bob Lee").c_str(), 0700), 0);
  folder_.Write("kept", "kept");
  ASSERT_EQ(symlink(folder_.File("kept").c_str(), Path("Cleo Lee").c_str()), 0);
  const test_common::RunResult run = Report({"Anna,Lee", "Bob,Lee", "Cleo,Lee"});
  // Two refusals make the status 1, but the run goes on to the third child, whose report is
  // checked below.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "wordskills: cannot write " + Path("Anna Lee") +
                         ": a FIFO, not a regular file\n"
                         "wordskills: cannot write " +
                         Path("Bob Lee") + ": a folder, not a regular file\n");
  // Opening a FIFO for writing waits for a reader, and there is none here.
  EXPECT_LT(run.wall_ms, 10000);
  EXPECT_EQ(folder_.Read("kept"), "kept");
  struct stat info {};
  // lstat looks at the name itself. stat would follow a link left in place to "kept", a regular
  // file, and the check would pass wrongly.
  ASSERT_EQ(lstat(Path("Cleo Lee").c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
}

// With equal times the first line counts as the oldest game, so of 201 children it is Child1 who
// is left out.
TEST_F(Reports, AtMostTwoHundredInARunAndOneChildOnRequest) {
  std::vector<std::string> children = Numbered(201);
  test_common::RunResult run = Report(children);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "wordskills: 201 children have played; reports are made for the 200 who played last "
            "(wordskills --progress \"FIRST LAST\" makes one child's)\n");
  EXPECT_FALSE(folder_.Exists("reports/Progress Child1 Lee " + Today() + ".pdf"));
  EXPECT_TRUE(folder_.Exists("reports/Progress Child201 Lee " + Today() + ".pdf"));
  EXPECT_EQ(Reported().size(), 200u);
  // Asking for one child by name gets round the limit of 200, even for the one left out before.
  run = Report(children, "Child1 Lee");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(folder_.Exists("reports/Progress Child1 Lee " + Today() + ".pdf"));
  run = Report(children, "Nobody Lee");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "wordskills: Nobody Lee has played no game in " + folder_.File("history.csv") + "\n");
}

// Ended while it writes: the report being written is removed, status 130.
TEST_F(Reports, ASignalLeavesNoTemporaryFileAndEndsWithStatus130) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    // Clears what the signal before this one left, so that Reported shows this run alone.
    std::filesystem::remove_all(folder_.File("reports"));
    folder_.Write("history.csv", History(Numbered(200)));
    mkdir(folder_.File("reports").c_str(), 0700);
    test_common::RunOptions options;
    options.args = {folder_.File("history.csv"), folder_.File("reports"), "a4"};
    // The signal goes out once the third of 200 reports is announced, which leaves plenty still to
    // write.
    options.ready_output = "Child3 Lee is in";
    options.end_it = [signal](int pid) { kill(pid, signal); };
    const test_common::RunResult run = test_common::RunProgram(WSPROGRESS_PATH, options);
    // Without this, a run that failed before writing anything could pass the check for temporary
    // files.
    EXPECT_TRUE(run.reached_ready);
    // The same status for all three signals; 128 plus the signal number would give 143 for SIGTERM
    // and 129 for SIGHUP.
    EXPECT_EQ(run.status, 130) << run.err;
    // Finished reports may stay; a name starting with a dot marks one that was still being
    // written.
    for (const std::string& entry : Reported()) EXPECT_NE(entry[0], '.') << "left " << entry;
  }
}

}  // namespace
