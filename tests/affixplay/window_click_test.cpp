// A real click in the game's window (the suite's virtual X server, xdotool)
// at two window sizes and full screen: the 4:3 picture's place and its black
// borders are accounted for, and a click on a list row picks that row, as
// the arrows and ENTER would.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gamekit/lists.h"
#include "tests/common/program_run.h"
#include "tests/common/scratch_folder.h"
#include "tests/common/screen_image.h"

namespace affixgame {
namespace {

struct WindowCase {
  const char* name;
  const char* state;       // the saved window state: x y width height full-screen sound
  const char* fullscreen;  // WORDSKILLS_FULLSCREEN
};

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

int Field(const std::string& shell, const std::string& name) {
  const size_t at = shell.find(name + "=");
  return at == std::string::npos ? -1 : std::atoi(shell.c_str() + at + name.size() + 1);
}

// The game's last screen after `keys` and, in a window, a click at the
// picture's pixel (x, y) once the script is used up.
std::string LastScreen(const std::string& keys, const WindowCase* window, int x, int y) {
  test_common::ScratchFolder folder("window_click_");
  folder.Write("out.dat", "Anna\r\nSmith\r\n0\r\n");
  folder.Write("keys.txt", keys + "<shot ready>");
  test_common::RunOptions options;
  // What the watch needs lives here, beside the run that calls it.
  std::string display;
  bool clicked = false;
  options.folder = folder.path();
  options.env = {"WORDSKILLS_KEYS=keys.txt", "WORDSKILLS_SHOT_AT_EXIT=last"};
  if (window) {
    std::filesystem::create_directories(folder.File("state/wordskills"));
    folder.Write("state/wordskills/window", window->state);
    options.window = true;
    options.env.push_back("XDG_STATE_HOME=" + folder.File("state"));
    options.env.push_back(std::string("WORDSKILLS_FULLSCREEN=") + window->fullscreen);
    display = "DISPLAY=" + test_common::DisplayName() + " ";
    options.watch = [&folder, &display, &clicked, window, x, y](const std::string&) {
      if (clicked || !folder.Exists("ready.png")) return;
      const std::string id = Output(display + "xdotool search --name 'Word Skills' 2>&1 | head -1");
      if (id.empty() || id[0] < '0' || id[0] > '9') return;  // not mapped yet: the next look
      clicked = true;
      const std::string geometry = Output(display + "xdotool getwindowgeometry --shell " + id);
      const int width = Field(geometry, "WIDTH"), height = Field(geometry, "HEIGHT");
      // The picture: 4:3, whole multiples of 320 x 240, in the middle.
      const int scale = std::min(width / 320, height / 240);
      const int left = (width - 320 * scale) / 2, top = (height - 240 * scale) / 2;
      const int at_x = left + (2 * x + 1) * 320 * scale / 640;
      const int at_y = top + (2 * y + 1) * 240 * scale / 400;
      std::printf("%s: window %dx%d, picture at %d,%d, pixel %d,%d at %d,%d\n", window->name, width,
                  height, left, top, x, y, at_x, at_y);
      std::system((display + "xdotool mousemove --window " + id.substr(0, id.find('\n')) + " " +
                   std::to_string(at_x) + " " + std::to_string(at_y) + " click 1")
                      .c_str());
      folder.Write("clicked", "");
    };
    options.ready_file = folder.File("clicked");
    options.timeout_ms = 20000;
    options.ready_delay_ms = 700;
  }
  test_common::RunProgram(AFFIXGAME_BINARY, options);
  return folder.Read("last.vram");
}

class WindowClick : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowClick, AClickOnAListRowPicksThatRow) {
  if (!test_common::HaveDisplay() || std::system("command -v xdotool >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "no Xvfb or xdotool";
  }
  // Entry 3 of the left list (the pointer starts on entry 2); the lists
  // come from the real clock, so the pick is read off the screen: the
  // picked word stands under the list.
  const gamekit::Area row = gamekit::EntryArea(gamekit::Side::kLeft, 3);
  const std::string shown =
      LastScreen("n14", &GetParam(), (row.left + row.right) / 2, (row.top + row.bottom) / 2);
  const test_common::ScreenImage screen{std::vector<uint8_t>(shown.begin(), shown.end())};
  ASSERT_TRUE(screen.Valid());
  const std::string entry = screen.Word(gamekit::EntryRow(3), 5);
  std::string under = screen.Row(20);
  under.erase(0, under.find_first_not_of(' '));
  under.erase(under.find_last_not_of(' ') + 1);
  EXPECT_FALSE(entry.empty());
  EXPECT_EQ(under, entry) << "the window's click did not pick entry 3";
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowClick,
                         ::testing::Values(WindowCase{"Small", "0 0 640 480 0 1\n", "no"},
                                           WindowCase{"Wide", "0 0 1000 600 0 1\n", "no"},
                                           WindowCase{"FullScreen", "0 0 640 480 0 1\n", "yes"}),
                         [](const testing::TestParamInfo<WindowCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace affixgame
