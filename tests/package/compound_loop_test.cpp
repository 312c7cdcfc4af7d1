// Compound Words through the driver, headless, on one key script: the menu's
// third entry starts the game, a game of two words is played, and the
// launcher's certificate names the game with the numbers it wrote. Each
// turn's keys play it whatever the list holds: ENTER picks entry 2; a right
// pick goes to the continue prompt, where "n" only beeps; a wrong one is
// answered "n" at "Try again?".
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/common/screen_image.h"
#include "tests/package/package_run.h"

namespace package_test {
namespace {

using test_common::ScreenImage;

TEST(CompoundLoop, MenuEntryPlaysTheGameAndItsCertificateNamesIt) {
  Folder folder;
  folder.Write("keys.txt",
               "Anna<Enter>Smith<Enter> <Down><Down><Enter>"
               "<shot title>n12<Enter>n <Enter>n "
               "<shot certificate> n<shot menu-again><Up><Enter>");
  const RunResult run = RunCommand(
      folder.path(), {WORDSKILLS_DRIVER},
      {"XDG_DATA_HOME=" + folder.File("home"), "WORDSKILLS_WORK=" + folder.File("work"),
       "WORDSKILLS_VIDEO=headless", "WORDSKILLS_KEYS=keys.txt", "WORDSKILLS_CLOCK_START=10:00:00"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ScreenImage::FromFile(folder.File("title.vram")).Row(3, 2, 26), "     Compound Words");

  const std::string bytes = ReadWhole(folder.File("work/in.dat"));
  int score = -1;
  int possible = -1;
  ASSERT_TRUE(ParseScoreFile(bytes, &score, &possible)) << bytes;
  EXPECT_EQ(possible, 6);
  const std::string shown = ReadWhole(folder.File("certificate.vram"));
  EXPECT_EQ(std::vector<uint8_t>(shown.begin(), shown.end()),
            ExpectedCertificate(WORDSKILLS_DATA_DIR, "Anna", "Smith", 2, score, possible))
      << "the certificate is not Anna Smith's for Compound Words, " << score << " of 6";
  std::printf("Compound Words through the driver: %d of %d, %.2f s wall\n", score, possible,
              run.wall_ms / 1000);
  EXPECT_EQ(ReadWhole(folder.File("work/out.dat")), "Anna\r\nSmith\r\n3\r\n");
  // The family's history names the game.
  EXPECT_NE(
      ReadWhole(folder.File("home/wordskills/history.csv")).find(",Anna,Smith,Compound Words,"),
      std::string::npos);
}

}  // namespace
}  // namespace package_test
