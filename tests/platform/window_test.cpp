// The window back end under a virtual X server: it opens, presents frames
// and closes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/platform/platform_test_util.h"

namespace {

TEST(Window, OpensPresentsFramesKeepsItsStateAndCloses) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  vpc_test::TempFolder folder;
  std::filesystem::create_directories(folder.path() / "wordskills");
  folder.Write("wordskills/window", "10 20 640 480 0 0\n");
  std::string state = "XDG_STATE_HOME=" + folder.path().string();
  vpc_test::ProbeRun run = vpc_test::RunProbe(
      folder, "window", {"WORDSKILLS_VIDEO=window", state, "SDL_AUDIODRIVER=dummy"},
      "xvfb-run -a -s '-screen 0 1280x1024x24'");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("presents"), std::string::npos) << run.out;
  std::printf("%s", run.out.c_str());
  // The next program gets the size and the sound setting of this one.
  std::string saved = folder.Read("wordskills/window");
  EXPECT_NE(saved.find(" 640 480 0 0\n"), std::string::npos) << saved;
  long long delays_us = 0;
  size_t at = run.out.find("delays ");
  ASSERT_NE(at, std::string::npos);
  delays_us = std::stoll(run.out.substr(at + 7));
  EXPECT_GE(delays_us, 99000);  // less than 1 ms may still be owed
  EXPECT_LT(delays_us, 250000);
}

}  // namespace
