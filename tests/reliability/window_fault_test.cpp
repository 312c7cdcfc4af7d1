// The window closed, and SIGTERM, in the scenes that run in real time in a
// window (the launcher's intro and goodbye, the game's prompt and turns):
// under a virtual X server, the program ends within a second with status
// 130 and leaves the exchange files whole.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/reliability/reliability_run.h"

namespace reliability {
namespace {

constexpr double kEndWithin_ms = 1000;

enum class End { kCloseWindow, kSigterm };

struct FaultCase {
  const char* name;
  bool game;
  bool certificate;
  const char* keys;
  int ready_delay_ms;  // after the ready shot; -1: a fixed time after the start
  int after_start_ms;
  End end;
  const char* printer = nullptr;  // WORDSKILLS_PRINTER, when the scene prints
};

class WindowFault : public testing::TestWithParam<FaultCase> {};

TEST_P(WindowFault, EndsAtOnceWithTheExchangeFilesWhole) {
  if (!test_common::HaveDisplay()) GTEST_SKIP() << "no Xvfb";
  const FaultCase& c = GetParam();
  Folder folder;
  const std::string out_dat = c.game || c.certificate ? kAnnLee0 : kOldOutDat;
  folder.Write("out.dat", out_dat);
  folder.Write("in.dat", kOldInDat);
  Options options;
  options.window = true;
  options.keys = c.keys;
  if (c.certificate) options.args = {"x"};
  options.env = {"XDG_STATE_HOME=" + folder.root(),
                 // A sanitizer build's leak scan at exit, over the X and
                 // SDL libraries, is not the program's time to end.
                 "ASAN_OPTIONS=detect_leaks=0"};
  if (c.printer) options.env.push_back(std::string("WORDSKILLS_PRINTER=") + c.printer);
  if (c.ready_delay_ms < 0) {
    options.end_after_ms = c.after_start_ms;
  } else {
    options.terminate_when_ready = true;
    options.ready_delay_ms = c.ready_delay_ms;
  }
  if (c.end == End::kCloseWindow) {
    options.end_it = [](int) {
      const std::string command =
          "DISPLAY=" + test_common::DisplayName() + " " CLOSE_WINDOW " 'Word Skills'";
      if (std::system(command.c_str()) != 0) std::fprintf(stderr, "no window to close\n");
    };
  }
  const Result run = RunProgram(c.game ? AffixGame() : Launcher(), folder, options);
  EXPECT_EQ(run.status, 130) << run.out << run.err;
  EXPECT_GE(run.ms_after_signal, 0);
  EXPECT_LT(run.ms_after_signal, kEndWithin_ms);
  std::printf("ended %.0f ms after the close or the signal\n", run.ms_after_signal);
  const std::string left = folder.Read("out.dat");
  EXPECT_TRUE(left == out_dat || left == "Ann\r\nLee\r\n3\r\n") << left;
  EXPECT_EQ(folder.Read("in.dat"), kOldInDat);
  EXPECT_FALSE(folder.Exists("out.tmp"));
  EXPECT_FALSE(folder.Exists("in.dat.tmp"));
}

// Each scene, once with the window closed and once with SIGTERM.
std::vector<FaultCase> Cases() {
  const FaultCase scenes[] = {
      {"LauncherIntro", false, false, "", -1, 2500, {}},
      {"LauncherGoodbye", false, true, "<Space>n<Up><shot ready><Enter>", 600, 0, {}},
      {"LauncherCertificateQuestion", false, true, "<Space><shot ready>", 0, 0, {}},
      // Ended while the instructions' first page is being written out (it
      // takes some eight seconds), not at its continue prompt after it.
      {"GameInstructionsPromptAndItsTune", true, false, "y", -1, 2000, {}},
      {"GameFirstTurn", true, false, "n12<shot ready>", 0, 0, {}},
      // The printout goes to a command that never ends.
      {"LauncherPrinterCommandThatNeverEnds",
       false,
       true,
       "<Space>yy<shot ready> ",
       500,
       0,
       {},
       "|sleep 1000"},
  };
  std::vector<FaultCase> cases;
  for (const FaultCase& scene : scenes) {
    for (End end : {End::kCloseWindow, End::kSigterm}) {
      cases.push_back(scene);
      cases.back().end = end;
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Scenes, WindowFault, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                           return std::string(info.param.name) +
                                  (info.param.end == End::kCloseWindow ? "_WindowClosed"
                                                                       : "_Sigterm");
                         });

}  // namespace
}  // namespace reliability
