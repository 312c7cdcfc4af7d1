// Shot files: the picture, the display memory and the text screen.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/core/core.h"
#include "platform/core/tests/platform_test_util.h"
#include "platform/video.h"

namespace {

struct Png {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

// Width and height are set only once the pixels have been read, so a missing or broken file gives
// 0 by 0 and fails the size checks before rgb is indexed. The pixels lie row after row, three
// bytes each.
Png ReadPng(const std::string& path) {
  Png png;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return png;
  image.format = PNG_FORMAT_RGB;
  png.rgb.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, png.rgb.data(), 0, nullptr)) {
    png.width = static_cast<int>(image.width);
    png.height = static_cast<int>(image.height);
  }
  return png;
}

class ShotTest : public vpc_test::Core {
 protected:
  // The base SetUp resets the core, so it has to run before the shot folder is set.
  void SetUp() override {
    vpc_test::Core::SetUp();
    vpc::core::SetShotFolder(folder_.path());
  }
  test_common::ScratchFolder folder_;
};

TEST_F(ShotTest, GraphicsShotIsThePictureAndTheUnchangedDisplayMemory) {
  vpc::SetVideoMode(vpc::kModeGraphics);
  vpc::SelectPaletteId(0);
  vpc::SetBackgroundColour(1);
  for (int i = 0; i < vpc::kVideoMemorySize; ++i)
    vpc::VideoMemory()[i] = static_cast<uint8_t>(i * 7);
  // 0x1B is 00 01 10 11 in binary, two bits for each pixel, so the first four pixels show colours
  // 0, 1, 2 and 3.
  vpc::VideoMemory()[0] = 0x1B;  // pixels 0, 1, 2, 3 of row 0
  std::string error;
  ASSERT_TRUE(vpc::core::WriteShot("g-1_x.y", &error)) << error;
  std::string vram = folder_.Read("g-1_x.y.vram");
  ASSERT_EQ(vram.size(), 16384u);
  EXPECT_EQ(vram, std::string(reinterpret_cast<char*>(vpc::VideoMemory()), vpc::kVideoMemorySize));
  EXPECT_FALSE(folder_.Exists("g-1_x.y.txt"));
  Png png = ReadPng(folder_.File("g-1_x.y.png"));
  ASSERT_EQ(png.width, 320);
  ASSERT_EQ(png.height, 200);
  // The first entry is the background colour set above, the other three are the palette's colours.
  const uint8_t expected[4][3] = {
      {0, 0, 0xAA}, {0x55, 0xFF, 0x55}, {0xFF, 0x55, 0x55}, {0xFF, 0xFF, 0x55}};
  for (int x = 0; x < 4; ++x) {
    for (int c = 0; c < 3; ++c) EXPECT_EQ(png.rgb[x * 3 + c], expected[x][c]) << x;
  }
}

TEST_F(ShotTest, TextShotHasTwentyFiveLinesOfEightyCharacters) {
  vpc::SetVideoMode(vpc::kModeText);
  vpc::ConsoleWrite("Hello  \n  there");
  testing::internal::CaptureStdout();
  std::string error;
  ASSERT_TRUE(vpc::core::WriteShot("t", &error)) << error;
  testing::internal::GetCapturedStdout();
  std::string text = folder_.Read("t.txt");
  // Each of the 25 rows is 80 characters and a newline, so row 1 starts at offset 81 and the whole
  // is 2025 bytes.
  ASSERT_EQ(text.size(), 25u * 81u);
  EXPECT_EQ(text.substr(0, 81), "Hello" + std::string(75, ' ') + "\n");
  EXPECT_EQ(text.substr(81, 8), "  there ");
  for (int row = 0; row < 25; ++row) EXPECT_EQ(text[row * 81 + 80], '\n');
  EXPECT_FALSE(folder_.Exists("t.vram"));
  Png png = ReadPng(folder_.File("t.png"));
  // 80 columns and 25 rows of characters, each 8 by 8 pixels.
  EXPECT_EQ(png.width, 640);
  EXPECT_EQ(png.height, 200);
}

// What is at a shot's name already: a link is replaced, its target left as
// it was; a FIFO, a folder is refused at once (a FIFO would wait for a reader).
TEST_F(ShotTest, ALinkAtTheNameIsReplacedAndAFifoOrFolderRefused) {
  vpc::SetVideoMode(vpc::kModeGraphics);
  const std::string outside = folder_.root() + "/outside";
  const struct {
    const char* name;
    const char* error;  // "": written
  } cases[] = {
      {"link", ""},
      {"fifo", ": a FIFO, not a regular file"},
      {"folder", ": a folder, not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string png = folder_.File(std::string(c.name) + ".png");
    if (std::string(c.name) == "link") {
      // The target gets known contents, so that a shot written through the link would show in the
      // comparison below.
      std::ofstream(outside) << "not a shot";
      ASSERT_EQ(symlink(outside.c_str(), png.c_str()), 0);
    } else if (std::string(c.name) == "fifo") {
      ASSERT_EQ(mkfifo(png.c_str(), 0600), 0);
    } else {
      ASSERT_EQ(mkdir(png.c_str(), 0700), 0);
    }
    std::string error;
    // Success is expected exactly where the case names no error.
    EXPECT_EQ(vpc::core::WriteShot(c.name, &error), *c.error == '\0');
    if (*c.error == '\0') {
      struct stat info {};
      // lstat looks at the name itself. stat would follow a link that was still there and report
      // its target as a regular file.
      ASSERT_EQ(lstat(png.c_str(), &info), 0);
      EXPECT_TRUE(S_ISREG(info.st_mode));
      EXPECT_EQ(ReadPng(png).width, 320);
      EXPECT_EQ(test_common::ReadWhole(outside), "not a shot");
    } else {
      EXPECT_EQ(error, "cannot write the shot " + png + c.error);
    }
  }
  // No entry may begin with a dot, whether the shot was written or refused: nothing half-finished
  // is left behind.
  for (const std::string& entry : folder_.Entries()) EXPECT_NE(entry[0], '.') << "left " << entry;
}

TEST(ShotNames, OnlyLettersDigitsDashUnderscoreAndDotAreAllowed) {
  // Dots are allowed but slashes are not, so "../x" cannot lead out of the shot folder. "é" fails
  // because only plain ASCII letters count.
  const std::pair<const char*, bool> cases[] = {
      {"menu", true}, {"A-b_c.9", true}, {"", false},  {"a/b", false},
      {"a b", false}, {"../x", false},   {"é", false}, {"x*", false},
  };
  for (auto [name, valid] : cases) EXPECT_EQ(vpc::core::ValidShotName(name), valid) << name;
}

}  // namespace
