// Writes that fail never cost what was at the path: the printer's png:
// pages, cprtool and wsprint, over a regular file on a full disk (a file
// size limit stands in for it) and over a device. And the tools' inputs
// have a limit, refused in one line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/common/scratch_folder.h"

namespace {

const std::string kPixelStream = std::string(CORPUS_DIR) + "/pixel.prn";

struct Writer {
  const char* name;
  std::string command;  // OUT stands for the path written
};

const Writer kWriters[] = {
    {"printer png:", "WORDSKILLS_VIDEO=headless WORDSKILLS_PRINTER=png:OUT " +
                         std::string(PRINTER_PROBE) + " exit"},
    {"cprtool unpack",
     std::string(CPRTOOL_PATH) + " unpack " + WORDSKILLS_DATA_DIR + "/zov_hse.cpr OUT"},
    {"cprtool pack",
     std::string(CPRTOOL_PATH) + " pack " + WORDSKILLS_DATA_DIR + "/../docs/shots/03-menu.png OUT"},
    {"wsprint png", std::string(WSPRINT_PATH) + " png " + kPixelStream + " OUT"},
    {"wsprint pdf", std::string(WSPRINT_PATH) + " pdf " + kPixelStream + " OUT"},
};

std::string With(std::string command, const std::string& path) {
  command.replace(command.find("OUT"), 3, "'" + path + "'");
  return command;
}

// Runs `command` in `folder` under `limits` (shell lines); its output in out.txt.
int RunIn(const test_common::ScratchFolder& folder, const std::string& limits,
          const std::string& command) {
  const std::string line =
      "cd '" + folder.path() + "' && (" + limits + " exec env " + command + ") >out.txt 2>&1";
  const int status = std::system(line.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FailedWrite, LeavesTheFileThatWasThere) {
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    test_common::ScratchFolder folder("output_faults_");
    folder.Write("old", "the picture that was here");
    // One 512-byte block: every one of these outputs is longer.
    const int status = RunIn(folder, "ulimit -f 1; trap '' XFSZ;", With(writer.command, "old"));
    EXPECT_NE(status, 0) << folder.Read("out.txt");
    EXPECT_NE(folder.Read("out.txt"), "");
    EXPECT_EQ(folder.Read("old"), "the picture that was here");
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"old", "out.txt"}))
        << "a temporary file was left";
  }
}

TEST(FailedWrite, LeavesTheDeviceThatWasThere) {
  if (geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    test_common::ScratchFolder folder("output_faults_");
    const std::string full = folder.File("full");
    ASSERT_EQ(mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);  // as /dev/full
    EXPECT_NE(RunIn(folder, "", With(writer.command, full)), 0) << folder.Read("out.txt");
    struct stat info {};
    ASSERT_EQ(lstat(full.c_str(), &info), 0) << "the device was removed";
    EXPECT_TRUE(S_ISCHR(info.st_mode));
  }
}

// An input without end is refused once it passes the tool's limit.
TEST(ToolInput, AboveTheLimitIsOneLineAndStatusOne) {
  const struct {
    std::string command;
    const char* line;
  } cases[] = {
      {std::string(CPRTOOL_PATH) + " unpack /dev/zero out.png",
       "cprtool: /dev/zero: longer than 1024 KB, not a picture file\n"},
      {std::string(CPRTOOL_PATH) + " unraw /dev/zero out.png",
       "cprtool: /dev/zero: longer than 1024 KB, not a picture file\n"},
      {std::string(WSPRINT_PATH) + " png /dev/zero out.png",
       "wsprint: /dev/zero: longer than 16384 KB, not a saved printout\n"},
      {std::string(WSPRINT_PATH) + " pdf - out.png </dev/zero",
       "wsprint: -: longer than 16384 KB, not a saved printout\n"},
  };
  test_common::ScratchFolder folder("output_faults_");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(RunIn(folder, "", c.command), 1);
    EXPECT_EQ(folder.Read("out.txt"), c.line);
    EXPECT_FALSE(folder.Exists("out.png"));
  }
}

}  // namespace
