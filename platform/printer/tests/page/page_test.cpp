/*
 * Checks the printout parser and the PNG and PDF renderers against streams built here. DumpScreen
 * turns a four-colour screen into printer bytes, Parse turns those into a dot raster, and
 * ScreenFromPage reads the raster back, so a round trip can be compared pixel by pixel. Other
 * tests feed hand-written command bytes and look for a single dot, or render to temporary files
 * and read these back. Raster columns are 1/60 inch wide and rows 1/216 inch high.
 */
#include "platform/printer/page.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>
#include "platform/video_memory.h"

namespace {

// The picture of `stream` in a file at `path`.
bool RenderPngFile(const std::vector<uint8_t>& stream, const std::string& path,
                   std::string* error) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) {
    *error = "cannot open " + path;
    return false;
  }
  const bool ok = vpc::RenderPrintoutPng(stream, out, error);
  // fclose stands first so that the file is closed even after a failed rendering; its own failure
  // counts as well, since buffered bytes may only be written then.
  return std::fclose(out) == 0 && ok;
}

using Stream = std::vector<uint8_t>;

// The four-colour screen in display-memory layout: even rows in the first
// bank, odd rows in the second.
using vpc::kBytesPerRow;
using vpc::kScreenHeight;
using vpc::kScreenWidth;
using vpc::RowOffset;
using Screen = std::array<uint8_t, vpc::kVideoMemorySize>;

int PixelAt(const Screen& screen, int x, int y) {
  return vpc::PixelValue(screen.data(), x, y);
}

void SetPixel(Screen* screen, int x, int y, int colour) {
  vpc::SetPixelValue(screen->data(), x, y, colour);
}

// The launcher's dump: the screen a quarter turn clockwise, each screen
// byte column one printed line read bottom row first, each byte sent twice.
Stream DumpScreen(const Screen& screen) {
  // ESC 3 24 sets the line feed to 24/216 inch, the height of eight pins, so that successive lines
  // join without a gap.
  Stream out = {0x1B, 0x33, 0x18};
  for (int column = 0; column < kBytesPerRow; ++column) {
    std::array<uint8_t, 400> line{};
    for (int k = 0; k < kScreenHeight; ++k) {
      // Each screen byte fills two neighbouring dot columns: k = 0 is the bottom row, 199, and
      // goes to columns 0 and 1.
      line[2 * k] = line[2 * k + 1] = screen[RowOffset(kScreenHeight - 1 - k) + column];
    }
    int count = 400;
    while (count > 0 && line[count - 1] == 0) --count;
    // The count goes low byte first: 400 is 0x90, 0x01. An empty line still sends a count of zero
    // and its line feed, which keeps later lines in place.
    out.insert(out.end(),
               {0x1B, 0x4B, static_cast<uint8_t>(count & 0xFF), static_cast<uint8_t>(count >> 8)});
    out.insert(out.end(), line.begin(), line.begin() + count);
    out.insert(out.end(), {0x0D, 0x0A});
  }
  out.insert(out.end(), {0x1B, 0x40});
  return out;
}

// Turns the printed page back: pixel x of line x / 4 is pins 2 (x % 4)
// (upper dot, colour bit 1) and 2 (x % 4) + 1 (lower dot, colour bit 0), in
// dot columns 2 (199 - y) and the one after. Fails the test where the two
// dot columns of a pixel differ.
Screen ScreenFromPage(const vpc::DotRaster& page) {
  Screen screen{};
  for (int x = 0; x < kScreenWidth; ++x) {
    const int upper_row = 24 * (x / 4) + vpc::kRowsPerPin * 2 * (x % 4);
    const int lower_row = upper_row + vpc::kRowsPerPin;
    for (int y = 0; y < kScreenHeight; ++y) {
      const int dot_column = 2 * (kScreenHeight - 1 - y);
      for (int half = 0; half < 2; ++half) {
        const int colour = (vpc::DotAt(page, dot_column + half, upper_row) ? 2 : 0) |
                           (vpc::DotAt(page, dot_column + half, lower_row) ? 1 : 0);
        if (half == 0) {
          SetPixel(&screen, x, y, colour);
        } else {
          // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
          // returns a value.
          EXPECT_EQ(colour, PixelAt(screen, x, y)) << "pixel " << x << "," << y;
        }
      }
    }
  }
  return screen;
}

int CountDots(const vpc::DotRaster& page) {
  int dots = 0;
  for (uint8_t dot : page.dots) dots += dot;
  return dots;
}

vpc::DotRaster Parse(const Stream& stream) {
  vpc::DotRaster page;
  vpc::ParsePrintout(stream, &page);
  return page;
}

// A name of this run's own: suites of several builds may run at once.
std::string TempPath(const std::string& name) {
  return (std::filesystem::path(::testing::TempDir()) / (std::to_string(getpid()) + "." + name))
      .string();
}

struct GreyImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  int At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Reads a PNG as 8-bit grey through libpng's simplified interface. When either step fails the
// result is an empty image with width 0, which the size assertions in the tests then catch.
GreyImage ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  GreyImage grey;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return grey;
  image.format = PNG_FORMAT_GRAY;
  grey.width = static_cast<int>(image.width);
  grey.height = static_cast<int>(image.height);
  grey.pixels.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 asks libpng for tightly packed rows, which At relies on.
  if (!png_image_finish_read(&image, nullptr, grey.pixels.data(), 0, nullptr)) grey = {};
  return grey;
}

Screen BlackScreen() {
  return Screen{};
}

Screen SinglePixelScreen() {
  Screen screen{};
  SetPixel(&screen, 0, 199, 3);
  return screen;
}

TEST(PrintoutTest, AllBlackScreenPrintsABlankPageOfFullLength) {
  const Stream stream = DumpScreen(BlackScreen());
  // 3 bytes of spacing command, 80 empty lines of 6 bytes (ESC K, zero count, CR, LF) and a reset
  // of 2: 3 + 480 + 2 = 485.
  ASSERT_EQ(stream.size(), 485u);
  const vpc::DotRaster page = Parse(stream);
  EXPECT_EQ(CountDots(page), 0);
  EXPECT_EQ(page.extent_rows, 80 * 24);

  const std::string path = TempPath("blank.png");
  std::string error;
  ASSERT_TRUE(RenderPngFile(stream, path, &error)) << error;
  const GreyImage image = ReadPng(path);
  // 400 columns at 60 dpi and 80 lines of 24/216 inch.
  ASSERT_EQ(image.width, 400 * vpc::kPngPixelsPerInch / 60);
  ASSERT_EQ(image.height, 80 * 24 * vpc::kPngPixelsPerInch / 216);
  for (uint8_t pixel : image.pixels) {
    ASSERT_EQ(pixel, 255);
  }
}

TEST(PrintoutTest, BottomLeftPixelIsTwoByTwoDotsAtTheTopLeftOfThePage) {
  const Stream stream = DumpScreen(SinglePixelScreen());
  // The pixel's two bits are the top two pins, 0xC0, sent twice, so the count is 2.
  const Stream first_line = {0x1B, 0x33, 0x18, 0x1B, 0x4B, 0x02, 0x00, 0xC0, 0xC0, 0x0D, 0x0A};
  ASSERT_TRUE(std::equal(first_line.begin(), first_line.end(), stream.begin()));

  const vpc::DotRaster page = Parse(stream);
  EXPECT_EQ(CountDots(page), 4);
  for (int column : {0, 1}) {
    for (int row : {0, vpc::kRowsPerPin}) {
      EXPECT_TRUE(vpc::DotAt(page, column, row));
    }
  }

  const std::string path = TempPath("pixel.png");
  std::string error;
  ASSERT_TRUE(RenderPngFile(stream, path, &error)) << error;
  const GreyImage image = ReadPng(path);
  ASSERT_EQ(image.width, 400 * vpc::kPngPixelsPerInch / 60);
  // Ink at the centres of the 2 x 2 dots and nowhere past their round edge.
  const auto pixels_x = [](double columns) { return columns * vpc::kPngPixelsPerInch / 60; };
  const auto pixels_y = [](double rows) { return rows * vpc::kPngPixelsPerInch / 216; };
  const double radius = vpc::kPngPixelsPerInch / 144.0;
  // Centres lie half a column in and half a pin, 1.5 rows, down; the next pin's centre is 3 rows
  // lower, at 4.5.
  for (double column : {0.5, 1.5}) {
    for (double row : {1.5, 4.5}) {
      EXPECT_LT(image.At(static_cast<int>(pixels_x(column)), static_cast<int>(pixels_y(row))), 64);
    }
  }
  const double ink_right = pixels_x(1.5) + radius;
  const double ink_bottom = pixels_y(4.5) + radius;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Only the area right of the last dot's edge or below it must be pure white; the space
      // between the dots is not checked.
      if (x >= ink_right || y >= ink_bottom) {
        ASSERT_EQ(image.At(x, y), 255) << x << "," << y;
      }
    }
  }
}

Screen RandomScreen(unsigned seed) {
  std::mt19937 random(seed);
  Screen screen{};
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) SetPixel(&screen, x, y, static_cast<int>(random() % 4));
  }
  return screen;
}

// A certificate-like page: a border, a filled band, and text-sized blocks of
// every colour, with the top rows left blank so lines are trimmed.
Screen CertificateLikeScreen() {
  Screen screen{};
  for (int y = 12; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      // The border's top band starts at row 12, the loop's first, so rows 0 to 11 stay blank and
      // each dumped line is cut from 400 to 376 columns.
      const bool border = x < 4 || x >= 316 || y < 16 || y >= 196;
      const bool band = y >= 40 && y < 60 && x >= 40 && x < 280;
      const bool text = y >= 100 && y < 150 && x >= 60 && x < 260 && (x / 3 + y / 5) % 3 != 0;
      if (border) SetPixel(&screen, x, y, 3);
      if (band) SetPixel(&screen, x, y, 2);
      if (text) SetPixel(&screen, x, y, 1 + (x / 8 + y / 8) % 3);
    }
  }
  return screen;
}

// Row 0 is sent last in each line, so these lines have their ink in columns 398 and 399 and
// nothing can be trimmed.
Screen TopRowScreen() {
  Screen screen{};
  for (int x = 0; x < kScreenWidth; ++x) SetPixel(&screen, x, 0, 1 + x % 3);
  return screen;
}

struct RoundTripCase {
  const char* name;
  Screen screen;
};

TEST(PrintoutTest, PageTurnedBackAQuarterTurnGivesTheScreen) {
  const RoundTripCase cases[] = {
      {"certificate", CertificateLikeScreen()},
      {"random", RandomScreen(1)},
      {"top row only", TopRowScreen()},
      {"single pixel", SinglePixelScreen()},
  };
  for (const RoundTripCase& c : cases) {
    SCOPED_TRACE(c.name);
    const vpc::DotRaster page = Parse(DumpScreen(c.screen));
    const Screen back = ScreenFromPage(page);
    // Counted rather than asserted one by one, so that a broken page gives one failure and not up
    // to 64000.
    int mismatches = 0;
    int expected_dots = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const int colour = PixelAt(c.screen, x, y);
        // Each set colour bit prints two dots side by side: colour 3 gives 4, colours 1 and 2 give
        // 2.
        expected_dots += 2 * ((colour & 1) + (colour >> 1));
        if (PixelAt(back, x, y) != colour) ++mismatches;
      }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(CountDots(page), expected_dots);  // and no dot anywhere else
    EXPECT_LE(page.extent_columns, 400);
  }
}

TEST(PrintoutTest, StreamCutAnywherePrintsWhatCameBefore) {
  const Stream full = DumpScreen(CertificateLikeScreen());
  const vpc::DotRaster whole = Parse(full);
  for (std::size_t cut = 0; cut <= full.size(); cut += 251) {
    const vpc::DotRaster part = Parse(Stream(full.begin(), full.begin() + cut));
    for (std::size_t i = 0; i < part.dots.size(); ++i) {
      // A cut stream may lack dots of the whole page but must not add one.
      ASSERT_LE(part.dots[i], whole.dots[i]) << "cut at " << cut;
    }
  }
}

struct CommandCase {
  const char* name;
  Stream stream;
  int column;  // where the single expected dot lands
  int row;
};

// Feeds use the default spacing of 36 rows, 1/6 inch, unless ESC 3 changes it: with ESC 3 5, two
// feeds put the dot in row 10. ESC J and ESC A are stepped over with their argument and move
// nothing, so their dot stays in row 0. The bottom pin, bit 0, is seven pins of three rows down,
// in row 21.
TEST(PrintoutTest, CommandsAreObeyedOrSteppedOverWhole) {
  // Each stream prints exactly one dot; the skipped commands carry
  // arguments that would print or feed if they were read as commands.
  const CommandCase cases[] = {
      {"top pin", {0x1B, 0x4B, 0x01, 0x00, 0x80}, 0, 0},
      {"bottom pin", {0x1B, 0x4B, 0x01, 0x00, 0x01}, 0, 21},
      {"columns follow on", {0x1B, 0x4B, 0x02, 0x00, 0, 0, 0x1B, 0x4B, 0x01, 0x00, 0x80}, 2, 0},
      {"carriage return", {0x1B, 0x4B, 0x02, 0x00, 0, 0, 0x0D, 0x1B, 0x4B, 0x01, 0x00, 0x80}, 0, 0},
      {"default spacing", {0x0A, 0x1B, 0x4B, 0x01, 0x00, 0x80}, 0, 36},
      {"line spacing", {0x1B, 0x33, 0x05, 0x0A, 0x0A, 0x1B, 0x4B, 0x01, 0x00, 0x80}, 0, 10},
      {"reset spacing", {0x1B, 0x33, 0x18, 0x1B, 0x40, 0x0A, 0x1B, 0x4B, 0x01, 0x00, 0x80}, 0, 36},
      {"feed returns", {0x1B, 0x4B, 0x01, 0x00, 0, 0x0A, 0x1B, 0x4B, 0x01, 0x00, 0x80}, 0, 36},
      {"text", {'H', 'i', 0x08, 0x09, 0x1B, 0x4B, 0x01, 0x00, 0x80}, 0, 0},
      {"ESC J n", {0x1B, 0x4A, 0x0A, 0x1B, 0x4B, 0x01, 0x00, 0x80}, 0, 0},
      {"ESC A n", {0x1B, 0x41, 0x0A, 0x1B, 0x4B, 0x01, 0x00, 0x80}, 0, 0},
      {"ESC * m", {0x1B, 0x2A, 0x00, 0x02, 0x00, 0x1B, 0x0A, 0x1B, 0x4B, 0x01, 0x00, 0x80}, 0, 0},
      {"ESC * 24-pin",
       {0x1B, 0x2A, 0x27, 0x01, 0x00, 0x0A, 0x0A, 0x0A, 0x1B, 0x4B, 0x01, 0x00, 0x80},
       0,
       0},
      {"ESC L", {0x1B, 0x4C, 0x03, 0x00, 0x1B, 0x4B, 0x0A, 0x1B, 0x4B, 0x01, 0x00, 0x80}, 0, 0},
      {"ESC Y", {0x1B, 0x59, 0x01, 0x00, 0x0A, 0x1B, 0x4B, 0x01, 0x00, 0x80}, 0, 0},
      {"ESC Z", {0x1B, 0x5A, 0x01, 0x00, 0x0A, 0x1B, 0x4B, 0x01, 0x00, 0x80}, 0, 0},
      {"ESC ^", {0x1B, 0x5E, 0x00, 0x01, 0x00, 0x0A, 0x0A, 0x1B, 0x4B, 0x01, 0x00, 0x80}, 0, 0},
      {"ESC ( c", {0x1B, 0x28, 0x55, 0x01, 0x00, 0x0A, 0x1B, 0x4B, 0x01, 0x00, 0x80}, 0, 0},
      {"ESC D tabs", {0x1B, 0x44, 0x0A, 0x0D, 0x00, 0x1B, 0x4B, 0x01, 0x00, 0x80}, 0, 0},
      {"ESC C NUL n", {0x1B, 0x43, 0x00, 0x0A, 0x1B, 0x4B, 0x01, 0x00, 0x80}, 0, 0},
      {"ESC C n", {0x1B, 0x43, 0x0A, 0x1B, 0x4B, 0x01, 0x00, 0x80}, 0, 0},
      {"ESC &",
       {0x1B, 0x26, 0x00, 0x41, 0x41, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A,
        0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x1B, 0x4B, 0x01, 0x00, 0x80},
       0,
       0},
      {"unknown ESC", {0x1B, 0x7F, 0x1B, 0x4B, 0x01, 0x00, 0x80}, 0, 0},
      {"data past the stream's end", {0x1B, 0x4B, 0xFF, 0xFF, 0x80}, 0, 0},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    const vpc::DotRaster page = Parse(c.stream);
    // The count catches an argument printed as a column, the position one taken as a line feed,
    // which would move the dot to row 36.
    EXPECT_EQ(CountDots(page), 1);
    EXPECT_TRUE(vpc::DotAt(page, c.column, c.row));
  }
}

TEST(PrintoutTest, FormFeedEndsThePage) {
  const vpc::DotRaster page =
      Parse({0x1B, 0x4B, 0x01, 0x00, 0x80, 0x0C, 0x1B, 0x4B, 0x01, 0x00, 0x80});
  // Had the parser merely skipped the form feed, the second dot would land in column 1 and the
  // count be 2.
  EXPECT_EQ(CountDots(page), 1);
}

TEST(PrintoutTest, DotsOffThePaperAreDropped) {
  Stream stream = {0x1B, 0x4B, 0xFF, 0xFF};
  // 65535 columns with all eight pins, the largest count two bytes can give, run far past the
  // right margin.
  stream.insert(stream.end(), 0xFFFF, 0xFF);
  stream.insert(stream.end(), {0x1B, 0x33, 0xFF});
  // 100 feeds of 255 rows go 25500 rows down, below the end of the raster, so the last column
  // leaves no ink while extent_rows stops at the limit.
  stream.insert(stream.end(), 100, 0x0A);
  stream.insert(stream.end(), {0x1B, 0x4B, 0x01, 0x00, 0xFF});
  const vpc::DotRaster page = Parse(stream);
  EXPECT_EQ(page.extent_columns, vpc::kRasterColumns);
  EXPECT_EQ(page.extent_rows, vpc::kRasterRows);
  EXPECT_EQ(CountDots(page), vpc::kRasterColumns * 8);  // the first line, up to the margin
}

struct PaperCase {
  vpc::PaperSize paper;
  double width_points;
  double height_points;
};

TEST(PrintoutTest, PdfIsOnePageOfThePaperSize) {
  const PaperCase cases[] = {
      {vpc::PaperSize::kLetter, 612.0, 792.0},
      {vpc::PaperSize::kA4, 210 / 25.4 * 72, 297 / 25.4 * 72},
  };
  const Stream stream = DumpScreen(CertificateLikeScreen());
  for (const PaperCase& c : cases) {
    const std::string path = TempPath("page.pdf");
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::string error;
    EXPECT_TRUE(vpc::RenderPrintoutPdf(stream, c.paper, out, &error)) << error;
    std::fclose(out);

    std::FILE* in = std::fopen(path.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    std::string pdf;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) pdf.append(buffer, n);
    std::fclose(in);

    ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find("/Count 1"), std::string::npos);
    int pages = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1)) {
      // The search text also matches the page tree's "/Type /Pages", so that is left out of the
      // count.
      if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
    }
    EXPECT_EQ(pages, 1);
    const std::size_t box = pdf.find("/MediaBox [");
    ASSERT_NE(box, std::string::npos);
    double x0 = -1, y0 = -1, x1 = 0, y1 = 0;
    ASSERT_EQ(std::sscanf(pdf.c_str() + box, "/MediaBox [ %lf %lf %lf %lf", &x0, &y0, &x1, &y1), 4);
    EXPECT_EQ(x0, 0.0);
    EXPECT_EQ(y0, 0.0);
    EXPECT_NEAR(x1, c.width_points, 0.01);
    EXPECT_NEAR(y1, c.height_points, 0.01);
  }
}

TEST(PrintoutTest, WriteFailuresAreReported) {
  const Stream stream = DumpScreen(SinglePixelScreen());
  // /dev/full can be opened but fails each write with no space left. Output may sit in the stdio
  // buffer, so a renderer has to flush before it can report this.
  std::FILE* full = std::fopen("/dev/full", "wb");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full";
  std::string error;
  EXPECT_FALSE(vpc::RenderPrintoutPng(stream, full, &error));
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_FALSE(vpc::RenderPrintoutPdf(stream, vpc::PaperSize::kLetter, full, &error));
  EXPECT_FALSE(error.empty());
  std::fclose(full);
}

}  // namespace
