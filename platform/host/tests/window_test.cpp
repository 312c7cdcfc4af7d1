// The window back end under a virtual X server: it opens, presents frames
// and closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/tests/platform_test_util.h"
#include "tests/common/program_run.h"

namespace {

TEST(Window, OpensPresentsFramesKeepsItsStateAndCloses) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  test_common::ScratchFolder folder;
  std::filesystem::create_directories(folder.File("wordskills"));
  folder.Write("wordskills/window", "10 20 640 480 0 0\n");
  std::string state = "XDG_STATE_HOME=" + folder.path();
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
  // A run of short delays may end up to a frame ahead of the clock (the
  // rest is slept at the next frame or tick), never more.
  EXPECT_GE(delays_us, 100000 - 16667);
  EXPECT_LT(delays_us, 250000);
  // Ticks come every 54.9 ms; bunched up after the delay they would not.
  // A busy machine may wake the program late: as late as it woke a sleeper
  // of the probe's meanwhile.
  at = run.out.find("longest tick gap ");
  ASSERT_NE(at, std::string::npos);
  const size_t late_at = run.out.find("up to ", at);
  ASSERT_NE(late_at, std::string::npos);
  EXPECT_LT(std::stoll(run.out.substr(at + 17)), 80000 + std::stoll(run.out.substr(late_at + 6)));
}

// The driver's --fullscreen, --window and --mute reach the first program as
// WORDSKILLS_FULLSCREEN and WORDSKILLS_MUTE; they beat the saved state, and
// the state the program leaves carries them to the next one.
TEST(Window, StartSettingsBeatTheSavedState) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  const struct {
    const char* saved;
    const char* fullscreen;
    const char* mute;
    const char* left;  // the end of the state left behind: full screen, sound
  } cases[] = {
      {"10 20 640 480 0 1\n", "yes", "yes", " 1 0\n"},
      {"10 20 640 480 1 0\n", "no", "no", " 0 1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    test_common::ScratchFolder folder;
    std::filesystem::create_directories(folder.File("wordskills"));
    folder.Write("wordskills/window", c.saved);
    vpc_test::ProbeRun run = vpc_test::RunProbe(
        folder, "window",
        {"WORDSKILLS_VIDEO=window", "XDG_STATE_HOME=" + folder.path(), "SDL_AUDIODRIVER=dummy",
         std::string("WORDSKILLS_FULLSCREEN=") + c.fullscreen,
         std::string("WORDSKILLS_MUTE=") + c.mute},
        "xvfb-run -a -s '-screen 0 1280x1024x24'");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string left = folder.Read("wordskills/window");
    EXPECT_EQ(left.substr(left.size() - 5), c.left) << left;
  }
}

TEST(Window, StartSettingOtherThanYesOrNoIsRefused) {
  test_common::ScratchFolder folder;
  vpc_test::ProbeRun run =
      vpc_test::RunProbe(folder, "window", {"WORDSKILLS_VIDEO=headless", "WORDSKILLS_MUTE=loud"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "WORDSKILLS_MUTE must be yes or no, not \"loud\"\n");
}

// The program's thread wakes only when something can change: waiting for a
// key, not at all (no tick can be seen; those that passed are all run, none
// twice, before the key is read); at a blink, once for each change and its
// frame; during a dissolve for each frame or tick (60 + 18.2 a second), not
// for each millisecond of its steps.
TEST(Window, WakesOnlyForKeysChangesAndFrames) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  test_common::ScratchFolder folder;
  folder.Write("keys.txt", "<wait 3500>a");
  std::string state = "XDG_STATE_HOME=" + folder.path();
  vpc_test::ProbeRun run = vpc_test::RunProbe(
      folder, "wakeups",
      {"WORDSKILLS_VIDEO=window", state, "SDL_AUDIODRIVER=dummy", "WORDSKILLS_KEYS=keys.txt"},
      "xvfb-run -a -s '-screen 0 1280x1024x24'");
  ASSERT_EQ(run.status, 0) << run.err;
  std::printf("%s", run.out.c_str());
  auto figure = [&](const std::string& label, long long* wakeups, long long* span_us) {
    size_t at = run.out.find(label + " wakeups ");
    ASSERT_NE(at, std::string::npos) << run.out;
    ASSERT_EQ(std::sscanf(run.out.c_str() + at + label.size(), " wakeups %lld in %lld us", wakeups,
                          span_us),
              2);
  };
  long long wakeups = 0, span_us = 0;
  figure("key wait", &wakeups, &span_us);
  EXPECT_GE(span_us, 3000000);
  EXPECT_LE(wakeups, 1);  // the script's key; was one a tick
  long long ticks = 0, at_us = 0;
  size_t at = run.out.find("ticks ", run.out.find("key wait"));
  ASSERT_EQ(std::sscanf(run.out.c_str() + at, "ticks %lld at %lld us", &ticks, &at_us), 2);
  // Tick k is due at k * 65536 / 1193180 s; the clock was read just after
  // the last tick was run, so it may have passed one more.
  // A busy machine may hold the program back after the last tick ran, for
  // as long as it held back a sleeper of the probe's.
  const long long due = at_us * 1193180 / 65536 / 1000000;
  long long late_us = 0;
  ASSERT_EQ(std::sscanf(run.out.c_str() + run.out.find("up to ", at), "up to %lld", &late_us), 1);
  EXPECT_LE(ticks, due);
  const long long late_ticks = (late_us * 1193180 / 65536 + 999999) / 1000000;
  EXPECT_GE(ticks, due - 1 - late_ticks);
  long long changes = 0, frames = 0;
  figure("blink", &wakeups, &span_us);
  at = run.out.find(" changes");
  ASSERT_NE(at, std::string::npos);
  ASSERT_EQ(std::sscanf(run.out.c_str() + run.out.rfind(", ", at) + 2, "%lld changes, %lld frames",
                        &changes, &frames),
            2);
  EXPECT_GE(frames, changes - 1);
  // Each change: the tick it comes at, and the X server's answer to its
  // frame (a bare SDL2 program's frame has the same).
  EXPECT_LE(wakeups, 2 * changes + 2);  // was one a tick and one a frame
  figure("dissolve", &wakeups, &span_us);
  EXPECT_GE(span_us, 1000000 - 16667);
  at = run.out.find(" frames", run.out.find("dissolve"));
  ASSERT_NE(at, std::string::npos);
  frames = std::stoll(run.out.substr(run.out.rfind(", ", at) + 2));
  EXPECT_LE(frames, span_us * 60 / 1e6 + 2);
  // Each frame is one wake-up for its time and one for the X server's
  // answer to it (a bare SDL2 program repainting at 60 Hz has the same).
  EXPECT_LE(wakeups, span_us * 18.21 / 1e6 + 2 * frames + 5);  // was about 800 a second
}

TEST(Window, KeysArriveWithThePcCodesAndF12TurnsTheSoundOff) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") !=
      0) {
    GTEST_SKIP() << "no xvfb-run or xdotool";
  }
  test_common::ScratchFolder folder;
  std::string state = "XDG_STATE_HOME=" + folder.path();
  vpc_test::ProbeRun run =
      vpc_test::RunProbe(folder, "", {"WORDSKILLS_VIDEO=window", state, "SDL_AUDIODRIVER=dummy"},
                         "xvfb-run -a -s '-screen 0 1280x1024x24' sh " WINDOW_KEYS_SCRIPT);
  ASSERT_EQ(run.status, 0) << run.err;
  std::string keys = folder.Read("keys.out");
  std::string codes;
  for (size_t at = keys.find('\n') + 1; at < keys.size();) {
    size_t end = keys.find('\n', at);
    std::string line = keys.substr(at, end - at);
    codes += line.substr(0, line.rfind(' ')) + ",";  // without the time
    at = end + 1;
  }
  EXPECT_EQ(codes,
            "97 30,65 30,49 2,33 2,0 72,0 80,0 75,0 77,0 59,0 68,0 71,0 79,0 73,0 81,"
            "0 82,0 83,8 14,9 15,13 28,32 57,1 30,0 15,13 28,0 71,47 53,64 3,27 1,");
  std::string title = folder.Read("title.out");
  EXPECT_NE(title.find("title Word Skills (sound off)"), std::string::npos) << title;
  EXPECT_NE(title.find("status 0"), std::string::npos) << title;
}

// With no display SDL would settle for a driver that shows nothing, and the
// program would wait for ever: it says so in one line and ends with 2.
TEST(Window, WithNoDisplayItSaysSoInOneLineAndEndsWithStatusTwo) {
  const struct {
    const char* display;
    const char* line;
  } cases[] = {
      {"",
       "cannot open the window (no display: DISPLAY is not set); "
       "WORDSKILLS_VIDEO=headless runs without\n"},
      {"DISPLAY=:4999",
       "cannot open the window (no display at DISPLAY=:4999); "
       "WORDSKILLS_VIDEO=headless runs without\n"},
  };
  for (const auto& c : cases) {
    test_common::RunOptions options;
    options.args = {"window"};
    options.env = {"WORDSKILLS_VIDEO=window", "SDL_AUDIODRIVER=dummy"};
    if (*c.display) options.env.push_back(c.display);
    options.timeout_ms = 10000;
    test_common::RunResult run = test_common::RunProgram(VPC_PROBE, options);
    EXPECT_EQ(run.status, 2) << c.display << run.err;
    EXPECT_EQ(run.err, c.line) << c.display;
  }
}

// Without a sound card (as here) the one line of its own, no library's.
TEST(Window, WithoutASoundDeviceItSaysSoInOneLine) {
  if (!test_common::HaveDisplay()) GTEST_SKIP() << "no Xvfb";
  test_common::RunOptions options;
  options.window = true;
  options.args = {"window"};
  options.env = {"SDL_AUDIODRIVER="};  // SDL's own choice
  test_common::RunResult run = test_common::RunProgram(VPC_PROBE, options);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("ALSA lib"), std::string::npos) << run.err;
  EXPECT_LE(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  if (!run.err.empty()) {
    EXPECT_EQ(run.err.rfind("sound: ", 0), 0u) << run.err;
  }
}

}  // namespace
