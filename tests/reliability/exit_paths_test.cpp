// Every fatal end of the launcher, from a bad picture file to SIGTERM, runs
// through the exit hook that the start-up registers: the timer tick vector
// is back to what it was before the launcher hooked it, the speaker (left
// sounding on purpose) is silent, and the status is the one the end names.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "launcher/exchange_files.h"
#include "launcher/gfx/picture_file.h"
#include "launcher/resources.h"
#include "launcher/startup.h"
#include "launcher/ticks.h"
#include "launcher/tones.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/speaker.h"

namespace {

vpc::TickHandler g_vector_before = nullptr;

// Registered before the machine starts, so it runs after the machine's own
// end (exit handlers run newest first) and sees what that left.
void ReportTickVectorAtExit() {
  const bool restored =
      vpc::GetTickVector() == g_vector_before && !launcher::TickHandlerInstalled();
  std::fputs(restored ? "tick vector restored\n" : "tick vector still hooked\n", stderr);
  if ((vpc::InPort(vpc::kPortSystemControl) & 3) != 0) std::fputs("speaker on\n", stderr);
}

// Starts the launcher as main() does, in a scratch folder holding `file`
// (name and bytes) if given; then the test's fatal step follows.
void StartLauncherIn(const char* file = nullptr, const std::string& bytes = "") {
  char folder[] = "/tmp/exit_paths.XXXXXX";
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) std::abort();
  if (file != nullptr) std::ofstream(file, std::ios::binary) << bytes;
  std::ofstream("keys.txt") << "";
  setenv("WORDSKILLS_VIDEO", "headless", 1);
  setenv("WORDSKILLS_KEYS", "keys.txt", 1);
  g_vector_before = vpc::GetTickVector();
  std::atexit(ReportTickVectorAtExit);
  static char name[] = "launcher";
  char* argv[] = {name, nullptr};
  launcher::StartUp(1, argv);
  if (!launcher::TickHandlerInstalled()) std::abort();
  launcher::SpeakerOn(static_cast<std::uint16_t>(launcher::ToneDivisor(9, 4)));
  if ((vpc::InPort(vpc::kPortSystemControl) & 3) != 3) std::abort();
}

class ExitPath : public ::testing::Test {
 protected:
  // Each death test runs in a fresh copy of this program, so that every
  // start-up is the program's first.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(ExitPath, MissingPictureFile) {
  EXPECT_EXIT(
      {
        StartLauncherIn();
        launcher::LoadPicture("zov_hse.cpr", launcher::PictureBufferA);
      },
      ::testing::ExitedWithCode(0), "^tick vector restored\n$");
}

TEST_F(ExitPath, PictureFileOf32768Bytes) {
  EXPECT_EXIT(
      {
        StartLauncherIn("zov_hse.cpr", std::string(32768, '\0'));
        launcher::LoadPicture("zov_hse.cpr", launcher::PictureBufferA);
      },
      ::testing::ExitedWithCode(0), "^tick vector restored\n$");
}

TEST_F(ExitPath, CorruptPictureGoesOnWithTheHandlerStillHooked) {
  EXPECT_EXIT(
      {
        StartLauncherIn("zov_hse.cpr", "\x2A");
        launcher::LoadPicture("zov_hse.cpr", launcher::PictureBufferA);
        if (!launcher::TickHandlerInstalled()) std::abort();
        vpc::Exit(7);
      },
      ::testing::ExitedWithCode(7), "^tick vector restored\n$");
}

TEST_F(ExitPath, ExchangeFileFailures) {
  EXPECT_EXIT(
      {
        StartLauncherIn();
        launcher::ExitCannotCreatePlayerFile();
      },
      ::testing::ExitedWithCode(0), "^tick vector restored\n$");
  EXPECT_EXIT(
      {
        StartLauncherIn();
        launcher::ExitCannotOpenScoreFile();
      },
      ::testing::ExitedWithCode(0), "^tick vector restored\n$");
  EXPECT_EXIT(
      {
        StartLauncherIn();
        launcher::ExitCannotOpenPlayerFile();
      },
      ::testing::ExitedWithCode(0), "^tick vector restored\n$");
}

TEST_F(ExitPath, SigtermWhileWaiting) {
  EXPECT_EXIT(
      {
        StartLauncherIn();
        std::raise(SIGTERM);
        launcher::WaitTicks(100);
      },
      ::testing::ExitedWithCode(130), "^tick vector restored\n$");
}

TEST_F(ExitPath, KeyScriptUsedUp) {
  EXPECT_EXIT(
      {
        StartLauncherIn();
        vpc::ReadKey();
      },
      ::testing::ExitedWithCode(3), "key script ended\n.*tick vector restored\n$");
}

}  // namespace
