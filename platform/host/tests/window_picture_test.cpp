// What the window shows, read back from the virtual X server, against the
// headless shot of the same screen: the whole picture, after the
// changed-row redraw, and the text mode with its cursor, at window sizes
// with and without borders around the 4:3 picture. And a saved window
// state that makes no sense is not used.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/tests/capture.h"
#include "tests/common/program_run.h"
#include "tests/common/scratch_folder.h"

namespace {

using host_test::Capture;
using host_test::CaptureWindow;

Capture ReadPng(const std::string& path) {
  Capture image;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path.c_str()) == 0) return image;
  png.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(png));
  if (png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr) == 0) return image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
    image.rgb.push_back(uint32_t{rgb[i]} << 16 | uint32_t{rgb[i + 1]} << 8 | rgb[i + 2]);
  }
  return image;
}

// The picture's place in a window: 4:3, whole multiples of 320 x 240 when
// it is at least that large, in the middle; black around it.
struct Place {
  int x, y, width, height;
};
Place PictureIn(int width, int height) {
  const int scale = std::min(width / 320, height / 240);
  if (scale >= 1)
    return {(width - 320 * scale) / 2, (height - 240 * scale) / 2, 320 * scale, 240 * scale};
  if (width * 3 <= height * 4) return {0, (height - width * 3 / 4) / 2, width, width * 3 / 4};
  return {(width - height * 4 / 3) / 2, 0, height * 4 / 3, height};
}

// Pixels of `shown` that differ from `shot` scaled into the window, and
// the first of them.
std::string Differences(const Capture& shown, const Capture& shot) {
  const Place place = PictureIn(shown.width, shown.height);
  int count = 0;
  std::string first;
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      uint32_t expected = 0;
      if (x >= place.x && x < place.x + place.width && y >= place.y && y < place.y + place.height) {
        expected = shot.At((x - place.x) * shot.width / place.width,
                           (y - place.y) * shot.height / place.height);
      }
      if (shown.At(x, y) != expected && count++ == 0) {
        char text[96];
        std::snprintf(text, sizeof text, " (first at %d, %d: %06X, not %06X)", x, y, shown.At(x, y),
                      expected);
        first = text;
      }
    }
  }
  return count == 0 ? "" : std::to_string(count) + " pixels differ" + first;
}

// The text mode's cursor, which the window draws and a shot leaves out: an
// underline in the last two rows of its cell.
void DrawCursor(Capture* shot, int row, int column) {
  for (int y = row * 8 + 6; y < row * 8 + 8; ++y) {
    for (int x = column * 8; x < column * 8 + 8; ++x) shot->rgb[y * shot->width + x] = 0xAAAAAA;
  }
}

struct Shown {
  Capture window;
  Capture shot;
};

// Runs the probe in a window of the saved size and reads the window and
// the shot at each of its three steps.
std::vector<Shown> RunProbe(const test_common::ScratchFolder& folder, const std::string& state,
                            test_common::RunResult* run) {
  std::filesystem::create_directories(folder.File("state/wordskills"));
  folder.Write("state/wordskills/window", state);
  std::vector<Shown> steps;
  test_common::RunOptions options;
  options.window = true;
  options.folder = folder.path();
  options.env = {"XDG_STATE_HOME=" + folder.File("state"), "ASAN_OPTIONS=detect_leaks=0"};
  options.timeout_ms = 15000;
  options.watch = [&](const std::string& out) {
    const int n = static_cast<int>(steps.size()) + 1;
    if (out.find("step " + std::to_string(n) + "\n") == std::string::npos) return;
    Shown shown;
    shown.window = CaptureWindow(test_common::DisplayName(), "Word Skills");
    shown.shot = ReadPng(folder.File("step" + std::to_string(n) + ".png"));
    steps.push_back(shown);
    folder.Write("go" + std::to_string(n), "");
  };
  *run = test_common::RunProgram(PICTURE_PROBE, options);
  return steps;
}

class WindowPicture : public testing::TestWithParam<const char*> {};

TEST_P(WindowPicture, IsTheShotScaledToFourThirds) {
  if (!test_common::HaveDisplay()) GTEST_SKIP() << "no Xvfb";
  test_common::ScratchFolder folder("window_picture_");
  const std::string state = std::string("0 0 ") + GetParam() + " 0 1\n";
  test_common::RunResult run;
  std::vector<Shown> steps = RunProbe(folder, state, &run);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  ASSERT_EQ(steps.size(), 3u);
  const char* what[] = {"the whole picture", "after the changed-row redraw",
                        "the text mode with its cursor"};
  for (int i = 0; i < 3; ++i) {
    Shown& step = steps[i];
    ASSERT_GT(step.window.width, 0) << what[i] << ": no window to read";
    ASSERT_EQ(step.shot.width, i < 2 ? 320 : 640) << what[i];
    EXPECT_EQ(std::to_string(step.window.width) + " " + std::to_string(step.window.height),
              GetParam());
    if (i == 2) DrawCursor(&step.shot, 12, 33);
    EXPECT_EQ(Differences(step.window, step.shot), "") << what[i];
  }
}

// Exactly twice the screen, and a wider window with borders on all sides.
INSTANTIATE_TEST_SUITE_P(Sizes, WindowPicture, testing::Values("640 480", "1000 600"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param) == "640 480" ? "Exact" : "Bordered";
                         });

struct BadState {
  const char* name;
  const char* state;
};

class WindowState : public testing::TestWithParam<BadState> {};

TEST_P(WindowState, SavedStateThatMakesNoSenseIsNotUsed) {
  if (!test_common::HaveDisplay()) GTEST_SKIP() << "no Xvfb";
  test_common::ScratchFolder folder("window_state_");
  test_common::RunResult run;
  std::vector<Shown> steps = RunProbe(folder, GetParam().state, &run);
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  ASSERT_FALSE(steps.empty());
  // The window of a first start, and a sound setting of on.
  EXPECT_EQ(steps[0].window.width, 960);
  EXPECT_EQ(steps[0].window.height, 720);
  int x, y, width, height, fullscreen, sound;
  const std::string saved = folder.Read("state/wordskills/window");
  ASSERT_EQ(
      std::sscanf(saved.c_str(), "%d %d %d %d %d %d", &x, &y, &width, &height, &fullscreen, &sound),
      6)
      << saved;
  EXPECT_EQ(width, 960);
  EXPECT_EQ(height, 720);
  EXPECT_EQ(sound, 1);
}

INSTANTIATE_TEST_SUITE_P(Saved, WindowState,
                         testing::Values(BadState{"Garbage", "garbage\n"},
                                         BadState{"CutShort", "10 20 640\n"},
                                         BadState{"SmallerThanTheSmallest", "10 20 100 80 0 0\n"},
                                         BadState{"WiderThanAnyScreen", "10 20 99999 480 0 0\n"},
                                         BadState{"Negative", "10 20 -640 -480 0 0\n"}),
                         [](const testing::TestParamInfo<BadState>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
