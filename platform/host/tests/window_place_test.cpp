// Where the window opens and what full screen shows, with and without a
// window manager, seen in captures of the virtual X server's screen; and
// how the desktop knows the window.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/tests/platform_test_util.h"
#include "platform/host/tests/capture.h"

namespace {

constexpr uint32_t kPicture = 0xFFFFFF;  // the probe's picture: colour 3 of palette 1
constexpr int kScreenWidth = 1280, kScreenHeight = 1024;

struct Shot {
  int x = 0, y = 0, width = 0, height = 0;  // the window, as the X server has it
  host_test::Capture screen;
};

struct Session {
  std::vector<Shot> shots;
  std::vector<std::string> states;  // the saved window state after each run
  std::string log;
};

bool Have(const char* tools) {
  return std::system((std::string("for t in ") + tools +
                      "; do command -v $t >/dev/null 2>&1 || exit 1; done")
                         .c_str()) == 0;
}

// Runs the probe's filled picture in a window `runs` times with `steps`
// (window_session.sh), the saved state starting as `state` (if not empty),
// or as `prepare` leaves it. `folder` keeps what the runs leave.
Session RunSession(bool window_manager, int runs, const std::string& steps,
                   const std::string& state, const test_common::ScratchFolder& folder,
                   const std::function<void(const std::string& state_path)>& prepare = {}) {
  std::filesystem::create_directories(folder.File("state/wordskills"));
  if (!state.empty()) folder.Write("state/wordskills/window", state);
  if (prepare) prepare(folder.File("state/wordskills/window"));
  vpc_test::ProbeRun run = vpc_test::RunProbe(
      folder, "window-picture",
      {"WORDSKILLS_VIDEO=window", "XDG_STATE_HOME=" + folder.File("state"), "SDL_AUDIODRIVER=dummy",
       std::string("WINDOW_WM=") + (window_manager ? "1" : "0"),
       "WINDOW_RUNS=" + std::to_string(runs), "WINDOW_STEPS=" + steps},
      "timeout 60 xvfb-run -a -s '-screen 0 1280x1024x24' sh " WINDOW_SESSION_SCRIPT);
  Session session;
  session.log = folder.Read("session.out") + run.err;
  for (int i = 1; i <= runs; ++i) session.log += folder.Read("run" + std::to_string(i) + ".out");
  std::istringstream lines(folder.Read("session.out"));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("state ", 0) == 0) session.states.push_back(line.substr(6));
    if (line.rfind("shot", 0) != 0) continue;
    Shot shot;
    char name[16];
    if (std::sscanf(line.c_str(), "%15s %d %d %d %d", name, &shot.x, &shot.y, &shot.width,
                    &shot.height) != 5 ||
        !host_test::ReadXwd(folder.File(std::string(name) + ".xwd"), &shot.screen)) {
      ADD_FAILURE() << "no capture: " << line;
      continue;
    }
    session.shots.push_back(std::move(shot));
  }
  return session;
}

// The picture fills the window's inside at 4:3 (the window here is 4:3
// itself), and nothing of it lies beyond.
void ExpectPictureFillsWindow(const Shot& shot, const char* what) {
  SCOPED_TRACE(what);
  const host_test::Capture& s = shot.screen;
  int right = shot.x + shot.width - 1, bottom = shot.y + shot.height - 1;
  EXPECT_EQ(s.At(shot.x + 1, shot.y + 1), kPicture);
  EXPECT_EQ(s.At(right - 1, bottom - 1), kPicture);
  EXPECT_EQ(s.At((shot.x + right) / 2, (shot.y + bottom) / 2), kPicture);
  if (bottom + 8 < s.height) {
    EXPECT_NE(s.At(shot.x + 4, bottom + 8), kPicture);
  }
  if (right + 8 < s.width) {
    EXPECT_NE(s.At(right + 8, shot.y + 4), kPicture);
  }
}

// Full screen at 1280 x 1024: the picture 1280 x 960, black bars of 32 rows.
void ExpectPictureCoversScreen(const Shot& shot) {
  SCOPED_TRACE("full screen");
  EXPECT_EQ(shot.x, 0);
  EXPECT_EQ(shot.y, 0);
  EXPECT_EQ(shot.width, kScreenWidth);
  EXPECT_EQ(shot.height, kScreenHeight);
  const host_test::Capture& s = shot.screen;
  for (int x : {0, 640, 1279}) {
    EXPECT_EQ(s.At(x, 31), 0u) << x;
    EXPECT_EQ(s.At(x, 32), kPicture) << x;
    EXPECT_EQ(s.At(x, 991), kPicture) << x;
    EXPECT_EQ(s.At(x, 992), 0u) << x;
  }
}

TEST(WindowPlace, UnderAWindowManagerEachWindowOpensWhereTheLastOneWas) {
  if (!Have("xvfb-run xdotool xwd xwininfo openbox"))
    GTEST_SKIP() << "no xvfb-run, xdotool, xwd, xwininfo or openbox";
  test_common::ScratchFolder folder;
  Session session = RunSession(true, 3, "shot", "81 212 640 480 0 1\n", folder);
  ASSERT_EQ(session.shots.size(), 3u) << session.log;
  ASSERT_EQ(session.states.size(), 3u) << session.log;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(session.states[i], "81 212 640 480 0 1") << session.log;
    EXPECT_EQ(session.shots[i].x, session.shots[0].x) << session.log;
    EXPECT_EQ(session.shots[i].y, session.shots[0].y) << session.log;
    EXPECT_EQ(session.shots[i].width, 640);
    ExpectPictureFillsWindow(session.shots[i], "windowed");
  }
}

class FullScreen : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (!Have("xvfb-run xdotool xwd xwininfo"))
      GTEST_SKIP() << "no xvfb-run, xdotool, xwd or xwininfo";
    if (GetParam() && !Have("openbox")) GTEST_SKIP() << "no openbox";
  }
};

TEST_P(FullScreen, F11CoversTheScreenAndF11AgainComesBackAsItWas) {
  test_common::ScratchFolder folder;
  Session session = RunSession(GetParam(), 1, "shot f11 shot f11 shot", "", folder);
  ASSERT_EQ(session.shots.size(), 3u) << session.log;
  const Shot& before = session.shots[0];
  EXPECT_EQ(before.width, 960);
  EXPECT_EQ(before.height, 720);
  ExpectPictureFillsWindow(before, "before");
  ExpectPictureCoversScreen(session.shots[1]);
  const Shot& after = session.shots[2];
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.y, before.y);
  EXPECT_EQ(after.width, 960);
  EXPECT_EQ(after.height, 720);
  ExpectPictureFillsWindow(after, "after");
  ASSERT_EQ(session.states.size(), 1u) << session.log;
  EXPECT_NE(session.states[0].find(" 960 720 0 1"), std::string::npos) << session.states[0];
}

TEST_P(FullScreen, AWindowThatWasLeftFullScreenOpensSoAndComesBack) {
  test_common::ScratchFolder folder;
  Session session = RunSession(GetParam(), 1, "shot f11 shot", "100 100 640 480 1 1\n", folder);
  ASSERT_EQ(session.shots.size(), 2u) << session.log;
  ExpectPictureCoversScreen(session.shots[0]);
  const Shot& after = session.shots[1];
  EXPECT_EQ(after.width, 640);
  EXPECT_EQ(after.height, 480);
  if (!GetParam()) {
    EXPECT_EQ(after.x, 100);
    EXPECT_EQ(after.y, 100);
  }
  ExpectPictureFillsWindow(after, "after");
  ASSERT_EQ(session.states.size(), 1u) << session.log;
  EXPECT_EQ(session.states[0], "100 100 640 480 0 1");
}

// A taskbar matches each program's window to the menu entry by its class,
// and shows its icon.
TEST(WindowClass, IsTheMenuEntrysWithItsIcon) {
  if (!Have("xvfb-run xdotool xprop")) GTEST_SKIP() << "no xvfb-run, xdotool or xprop";
  test_common::ScratchFolder folder;
  Session session = RunSession(false, 1, "props", "", folder);
  EXPECT_NE(session.log.find("WM_CLASS = \"wordskills\", \"wordskills\"\n"), std::string::npos)
      << session.log;
  EXPECT_NE(session.log.find("Icon (64 x 64)"), std::string::npos) << session.log;
}

INSTANTIATE_TEST_SUITE_P(Window, FullScreen, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "WindowManager" : "NoWindowManager");
                         });

// A saved size is cut to the display it was on (the screen here is
// 1280 x 1024, with no window manager to take any of it).
TEST(WindowState, ASavedSizeLargerThanTheDisplayIsCutToIt) {
  if (!Have("xvfb-run xdotool xwd xwininfo"))
    GTEST_SKIP() << "no xvfb-run, xdotool, xwd or xwininfo";
  const struct {
    const char* saved;
    int width, height;
  } cases[] = {
      {"0 0 16384 16384 0 1\n", 1280, 1024},
      {"0 0 4000 3000 0 1\n", 1280, 1024},
      {"0 0 2000 600 0 1\n", 1280, 600},
      {"0 0 1280 1024 0 1\n", 1280, 1024},
  };
  for (const auto& c : cases) {
    test_common::ScratchFolder folder;
    Session session = RunSession(false, 1, "shot", c.saved, folder);
    ASSERT_EQ(session.shots.size(), 1u) << c.saved << session.log;
    EXPECT_EQ(session.shots[0].width, c.width) << c.saved;
    EXPECT_EQ(session.shots[0].height, c.height) << c.saved;
    ASSERT_EQ(session.states.size(), 1u) << session.log;
    EXPECT_EQ(session.states[0],
              "0 0 " + std::to_string(c.width) + " " + std::to_string(c.height) + " 0 1")
        << c.saved;
  }
}

// Something else than a file where the state is kept: not waited on (a
// FIFO would block the open for ever), not read, not replaced.
TEST(WindowState, AFifoOrAFolderInItsPlaceIsNeitherReadNorReplaced) {
  if (!Have("xvfb-run xdotool xwd xwininfo"))
    GTEST_SKIP() << "no xvfb-run, xdotool, xwd or xwininfo";
  const struct {
    const char* what;
    std::function<void(const std::string&)> make;
    bool (*is)(const std::filesystem::path&);
  } cases[] = {
      {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
       [](const std::filesystem::path& path) { return std::filesystem::is_fifo(path); }},
      {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); },
       [](const std::filesystem::path& path) { return std::filesystem::is_directory(path); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test_common::ScratchFolder folder;
    Session session = RunSession(false, 1, "shot", "", folder, c.make);
    ASSERT_EQ(session.shots.size(), 1u) << session.log;
    EXPECT_EQ(session.shots[0].width, 960);  // a first start's window
    EXPECT_NE(session.log.find("status 0"), std::string::npos) << session.log;
    EXPECT_NE(session.log.find("/wordskills/window is not a regular file; not used\n"),
              std::string::npos)
        << session.log;
    EXPECT_TRUE(c.is(folder.File("state/wordskills/window")));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.File("state/wordskills"))) {
      left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"window"});
  }
}

}  // namespace
