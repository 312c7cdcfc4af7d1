// Start-up settings, the ways out, and the signals.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/tests/platform_test_util.h"
#include "platform/machine.h"

namespace {

TEST(StartUp, UnusableSettingsAreRefusedWithOneLineAndStatusTwo) {
  // The hour needs two digits and must be below 24, the minutes below 60. Folder and shot name are
  // checked at start-up too, before any key is read.
  const struct {
    const char* setting;
    const char* named;
  } cases[] = {
      {"WORDSKILLS_VIDEO=fullscreen", "WORDSKILLS_VIDEO"},
      {"WORDSKILLS_CLOCK_START=9:00:00", "WORDSKILLS_CLOCK_START"},
      {"WORDSKILLS_CLOCK_START=24:00:00", "WORDSKILLS_CLOCK_START"},
      {"WORDSKILLS_CLOCK_START=12:60:00", "WORDSKILLS_CLOCK_START"},
      {"WORDSKILLS_CLOCK_START=noon", "WORDSKILLS_CLOCK_START"},
      {"WORDSKILLS_SHOTS=no-such-folder", "WORDSKILLS_SHOTS"},
      {"WORDSKILLS_SHOT_AT_EXIT=a b", "WORDSKILLS_SHOT_AT_EXIT"},
  };
  for (const auto& c : cases) {
    test_common::ScratchFolder folder;
    folder.Write("keys.txt", "a");
    vpc_test::ProbeRun run =
        vpc_test::RunProbe(folder, "keys", {"WORDSKILLS_KEYS=keys.txt", c.setting});
    EXPECT_EQ(run.status, 2) << c.setting;
    // Position 0, not merely found: the message has to begin with the name of the setting.
    EXPECT_EQ(run.err.find(c.named), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // A refused start must not leave a position, or the next run would take it for its starting
    // point.
    EXPECT_FALSE(folder.Exists("keys.txt.pos")) << c.setting;
  }
}

TEST(StartUp, ClockStartSetsTheTimeOfDay) {
  test_common::ScratchFolder folder;
  folder.Write("keys.txt", "<wait 2500><Esc>");
  vpc_test::ProbeRun run = vpc_test::RunProbe(
      folder, "keys", {"WORDSKILLS_KEYS=keys.txt", "WORDSKILLS_CLOCK_START=23:59:59"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The run starts one second before midnight and lasts 2.5 seconds. The last number is still
  // 2500, so passing midnight does not disturb it.
  EXPECT_EQ(run.out, "27 1 2500\n");
}

TEST(Ending, ReturnFromMainStillWritesTheExitShotAndPosition) {
  test_common::ScratchFolder folder;
  folder.Write("keys.txt", "xyz");
  vpc_test::ProbeRun run = vpc_test::RunProbe(
      folder, "prompt", {"WORDSKILLS_KEYS=keys.txt", "WORDSKILLS_SHOT_AT_EXIT=bye"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Press a key: ");
  // The text shot fills each row with spaces to 80 columns, so only the 13 characters of the
  // prompt are compared.
  EXPECT_EQ(folder.Read("bye.txt").substr(0, 13), "Press a key: ");
  // One key of three was taken, so the next program would begin at the y.
  EXPECT_EQ(folder.Read("keys.txt.pos"), "1\n");
}

TEST(Ending, SigtermEndsAWaitingProgramWithStatus130) {
  test_common::ScratchFolder folder;
  // The probe idles at Halt and never looks at the keyboard, so its script
  // stays unfinished.
  folder.Write("keys.txt", "<wait 100000000>x");
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    // The pipe carries the probe's output back and doubles as the sign that it is running.
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      dup2(pipe_ends[1], STDOUT_FILENO);
      // The statuses 99 and 98 tell a failed change of folder and a failed exec apart from the 130
      // expected below.
      if (chdir(folder.path().c_str()) != 0) _exit(99);
      setenv("WORDSKILLS_KEYS", "keys.txt", 1);
      setenv("WORDSKILLS_SHOT_AT_EXIT", "cut", 1);
      setenv("WORDSKILLS_VIDEO", "headless", 1);
      execl(VPC_PROBE, VPC_PROBE, "idle", static_cast<char*>(nullptr));
      _exit(98);
    }
    // The parent gives up its own copy of the write end; with it open, the read below would wait
    // for ever if the child died without writing.
    close(pipe_ends[1]);
    char ready[8] = {};
    // Blocks until the probe has printed something. A signal sent sooner could arrive before the
    // program is ready for it and end the process by the default action.
    ASSERT_GT(read(pipe_ends[0], ready, sizeof ready - 1), 0);
    close(pipe_ends[0]);
    kill(child, signal);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The program must end by an exit of its own. A process killed by the signal would fail here
    // and could not have written its shot.
    ASSERT_TRUE(WIFEXITED(status)) << signal;
    EXPECT_EQ(WEXITSTATUS(status), 130) << signal;
    EXPECT_TRUE(folder.Exists("cut.png"));
    // The long wait was never got past, so the position is still that of the script's first item.
    EXPECT_EQ(folder.Read("keys.txt.pos"), "0\n");
  }
}

TEST(Ending, AClosedStandardOutputIsIgnored) {
  test_common::ScratchFolder folder;
  folder.Write("keys.txt", "xyz");
  // `| true`: the reader is gone before the first line is written.
  const std::string line = "cd '" + folder.path() +
                           "' && { sleep 0.2; WORDSKILLS_VIDEO=headless WORDSKILLS_KEYS=keys.txt "
                           "WORDSKILLS_SHOT_AT_EXIT=bye " VPC_PROBE
                           " prompt 2>err; echo $? >status; } | true";
  // A pipeline returns the status of its last command, here true, so the probe's own status is
  // saved in a file. The sleep gives true time to end and close the pipe first.
  ASSERT_EQ(std::system(line.c_str()), 0);
  EXPECT_EQ(folder.Read("status"), "0\n") << folder.Read("err");
  EXPECT_EQ(folder.Read("err"), "");
  EXPECT_EQ(folder.Read("bye.txt").substr(0, 13), "Press a key: ");
  EXPECT_EQ(folder.Read("keys.txt.pos"), "1\n");
}

TEST(Ending, ASignalWhileAFileIsOpenedEndsWithStatus130) {
  // A FIFO with no reader: opening the sound log waits until the signal.
  test_common::ScratchFolder folder;
  ASSERT_EQ(mkfifo(folder.File("log").c_str(), 0644), 0);
  folder.Write("keys.txt", "x");
  // timeout sends TERM after 0.3 seconds, and --preserve-status makes it return the probe's status
  // instead of its own 124.
  vpc_test::ProbeRun run =
      vpc_test::RunProbe(folder, "keys", {"WORDSKILLS_KEYS=keys.txt", "WORDSKILLS_SOUND_LOG=log"},
                         "timeout --preserve-status -s TERM 0.3");
  EXPECT_EQ(run.status, 130) << run.err;
  EXPECT_EQ(run.err, "");
}

// Writes to standard error because that is the stream EXPECT_EXIT searches.
void Hook() {
  std::fputs("hook ran\n", stderr);
}

TEST(Ending, ExitRunsTheExitHookFirstAndKeepsTheStatus) {
  // The block runs in a child process, so the setting, the hook and the exit do not touch the
  // other tests.
  EXPECT_EXIT(
      {
        setenv("WORDSKILLS_VIDEO", "headless", 1);
        vpc::Start(0, nullptr);
        vpc::SetExitHook(Hook);
        vpc::Exit(7);
      },
      testing::ExitedWithCode(7), "hook ran");
}

}  // namespace
