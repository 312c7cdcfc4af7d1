// The window back end under a virtual X server: it opens, presents frames
// and closes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/platform/platform_test_util.h"

namespace {

TEST(Window, OpensPresentsAFrameAndCloses) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  vpc_test::TempFolder folder;
  std::string state = "XDG_STATE_HOME=" + folder.path().string();
  vpc_test::ProbeRun run = vpc_test::RunProbe(
      folder, "window", {"WORDSKILLS_VIDEO=window", state, "SDL_AUDIODRIVER=dummy"},
      "xvfb-run -a -s '-screen 0 1280x1024x24'");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("presents"), std::string::npos) << run.out;
  std::printf("%s", run.out.c_str());
  EXPECT_TRUE(folder.Has("wordskills/window"));
}

}  // namespace
