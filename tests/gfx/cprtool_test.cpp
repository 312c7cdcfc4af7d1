/*
 * Drives the cprtool program as a separate process and checks its exit status, its output and the
 * files it leaves. Each test first makes a TempFolder, since Cprtool writes out.txt and err.txt
 * beside the files named in its arguments. Results are compared byte by byte with the shipped font
 * or read back through cprtool's own PNG functions. Conversions are checked as round trips, so an
 * error in either direction shows as a difference.
 */
#include <sys/wait.h>

#include <fstream>
#include <iterator>

#include "tests/gfx/gfx_fixture.h"
#include "tools/cprtool/picture_io.h"

namespace gfx_test {
namespace {

using Bytes = std::vector<uint8_t>;

struct ToolRun {
  int status;
  std::string out, err;
};

std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

Bytes ReadBytes(const std::string& path) {
  std::string text = ReadText(path);
  return Bytes(text.begin(), text.end());
}

bool Exists(const std::string& path) {
  return std::ifstream(path).good();
}

// Runs cprtool with the arguments in the current (temporary) folder.
ToolRun Cprtool(const std::string& arguments) {
  // The shell empties both files on each run, so text from an earlier run in the same folder
  // cannot leak into the next result.
  std::string command = std::string(CPRTOOL_PATH) + " " + arguments + " >out.txt 2>err.txt";
  int status = std::system(command.c_str());
  // A run ended by a signal gives -1, which no expected status equals, so a crash cannot pass for
  // a refusal.
  return ToolRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText("out.txt"),
                 ReadText("err.txt")};
}

// Tests use this path after changing to a temporary folder, so the data folder has to be given as
// an absolute path.
const std::string kShippedFont = std::string(WORDSKILLS_DATA_DIR) + "/chrset.cpr";

bool OneLine(const std::string& text) {
  // The first newline must also be the last character: "ab" and a newline has it at 2 with size 3,
  // while a second line fails.
  return !text.empty() && text.back() == '\n' && text.find('\n') == text.size() - 1;
}

TEST(CprtoolTest, RegeneratedFontSheetEqualsTheShippedOne) {
  TempFolder folder;
  ToolRun run = Cprtool("fontsheet sheet.cpr");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes("sheet.cpr"), ReadBytes(kShippedFont));
}

TEST(CprtoolTest, UnpackThenPackGivesTheSameFile) {
  TempFolder folder;
  ASSERT_EQ(Cprtool("unpack " + kShippedFont + " font.png").status, 0);
  HeapPicture picture;
  EXPECT_EQ(cprtool::ReadPicturePng("font.png", picture.data()), "");
  ToolRun run = Cprtool("pack font.png again.cpr");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // Equal bytes ask more than equal pixels: a packer choosing other runs for the same picture
  // would fail here.
  EXPECT_EQ(ReadBytes("again.cpr"), ReadBytes(kShippedFont));
}

TEST(CprtoolTest, PackAcceptsRgbInThePaletteColours) {
  TempFolder folder;
  std::vector<uint32_t> pixels(320 * 200);
  // Stripes of seven pixels straddle the four-pixel bytes and shift from row to row: pixel (0, 1)
  // has i = 320, and 320 / 7 = 45 gives colour 1.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = cprtool::kPaletteColours[(i / 7) % 4];
  ASSERT_EQ(cprtool::WriteRgbPng("rgb.png", 320, 200, pixels), "");
  ASSERT_EQ(Cprtool("pack rgb.png rgb.cpr").status, 0);
  ASSERT_EQ(Cprtool("unpack rgb.cpr back.png").status, 0);
  HeapPicture picture;
  ASSERT_EQ(cprtool::ReadPicturePng("back.png", picture.data()), "");
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      ASSERT_EQ(cprtool::PixelAt(picture.data(), x, y), static_cast<int>(((y * 320 + x) / 7) % 4));
    }
  }
}

TEST(CprtoolTest, RawThenUnrawGivesTheSameFile) {
  TempFolder folder;
  ASSERT_EQ(Cprtool("raw " + kShippedFont + " font.img").status, 0);
  Bytes image = ReadBytes("font.img");
  ASSERT_EQ(image.size(), size_t{kMemoryImageFileSize});
  EXPECT_EQ(Bytes(image.begin(), image.begin() + 7),
            (Bytes{0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40}));
  ASSERT_EQ(Cprtool("unraw font.img font.cpr").status, 0);
  EXPECT_EQ(ReadBytes("font.cpr"), ReadBytes(kShippedFont));
}

TEST(CprtoolTest, RefusalsAreOneLineStatus1AndNoFile) {
  TempFolder folder;
  std::vector<uint32_t> pixels(320 * 200, 0x000000);
  // Index 7 * 320 + 5 is x = 5, y = 7, the order in which the expected message names the pixel.
  pixels[7 * 320 + 5] = 0x123456;
  pixels[9 * 320 + 1] = 0xFFFFFF;
  ASSERT_EQ(cprtool::WriteRgbPng("badcolour.png", 320, 200, pixels), "");
  ASSERT_EQ(cprtool::WriteRgbPng("small.png", 319, 200, std::vector<uint32_t>(319 * 200)), "");
  std::ofstream("bad.cpr", std::ios::binary).write("\x2A", 1);
  // The explicit length keeps the final zero, the end code, in the file; the three literals before
  // it are the 3 of 16000 in the message.
  std::ofstream("short.cpr", std::ios::binary).write("\xC3\x01\x02\x03\x00", 5);
  std::ofstream("broken.cpr", std::ios::binary).write("\xC5\x01", 2);
  std::ofstream("bad.img", std::ios::binary).write("\xFD\x00", 2);
  struct Case {
    std::string arguments, output, message;
  } cases[] = {
      {"pack badcolour.png out.cpr", "out.cpr", "pixel (5, 7) is #123456"},
      {"pack small.png out.cpr", "out.cpr", "319 x 200"},
      {"pack missing.png out.cpr", "out.cpr", "missing.png"},
      {"unpack missing.cpr out.png", "out.png", "missing.cpr"},
      {"unpack bad.cpr out.png", "out.png", "illegal code byte at offset 0"},
      {"unpack short.cpr out.png", "out.png", "ends after 3 of 16000"},
      {"unpack broken.cpr out.png", "out.png", "breaks off"},
      {"raw bad.cpr out.img", "out.img", "bad.cpr"},
      {"unraw bad.img out.cpr", "out.cpr", "not a memory-image file"},
      {"unpack " + kShippedFont + " no_such_folder/out.png", "no_such_folder/out.png", "out.png"},
      {"fontsheet no_such_folder/out.cpr", "no_such_folder/out.cpr", "out.cpr"},
      {"frobnicate a b", "b", "usage"},
      {"", "", "usage"},
  };
  for (const Case& c : cases) {
    ToolRun run = Cprtool(c.arguments);
    EXPECT_EQ(run.status, 1) << c.arguments;
    EXPECT_TRUE(OneLine(run.err)) << c.arguments << ": " << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << ": " << run.err;
    EXPECT_EQ(run.out, "") << c.arguments;
    if (!c.output.empty()) {
      EXPECT_FALSE(Exists(c.output)) << c.arguments;
    }
  }
}

}  // namespace
}  // namespace gfx_test
