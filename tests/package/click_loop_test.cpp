// The whole package played with the pointer through the driver, headless:
// after the name, only clicks, from the doorbell to the goodbye, through a
// game, its certificate and the printout's two questions. It ends as the
// keyboard's run with the same choices does: the same exchange files and
// the same printout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamekit/banner.h"
#include "gamekit/buttons.h"
#include "gamekit/opening.h"
#include "launcher/menu.h"
#include "tests/package/package_run.h"

namespace package_test {
namespace {

std::string Click(int x, int y) {
  return "<click " + std::to_string(x) + " " + std::to_string(y) + ">";
}

std::string ClickOn(const gamekit::Area& area) {
  return Click((area.left + area.right) / 2, (area.top + area.bottom) / 2);
}

std::string ClickOnEntry(int entry) {
  const launcher::MenuEntry& e = launcher::kMenu[entry];
  return Click(e.highlight_x + 2 * e.width_bytes, e.highlight_y + e.height_rows / 2);
}

struct PackageRun {
  RunResult result;
  std::string out_dat, in_dat, printout;
};

PackageRun Play(const std::string& keys, const std::string& shot_text = "") {
  Folder folder;
  folder.Write("keys.txt", keys);
  PackageRun run;
  run.result = RunCommand(
      folder.path(), {WORDSKILLS_DRIVER},
      {"XDG_DATA_HOME=" + folder.File("home"), "WORDSKILLS_WORK=" + folder.File("work"),
       "WORDSKILLS_VIDEO=headless", "WORDSKILLS_KEYS=keys.txt", "WORDSKILLS_CLOCK_START=10:00:00",
       "WORDSKILLS_PRINTER=" + folder.File("printout.bin")});
  run.out_dat = ReadWhole(folder.File("work/out.dat"));
  run.in_dat = ReadWhole(folder.File("work/in.dat"));
  run.printout = ReadWhole(folder.File("printout.bin"));
  if (!shot_text.empty()) run.printout = ReadWhole(folder.File(shot_text + ".txt"));
  return run;
}

// The click on a text button the screen shows ("[ Y ]"): its middle cell,
// four of the picture's pixels across and eight down.
std::string ClickOnText(const std::string& screen, const std::string& label) {
  size_t at = screen.find(label);
  if (at == std::string::npos) return "";
  const int row = static_cast<int>(at / 81), column = static_cast<int>(at % 81);
  return Click(4 * (column + static_cast<int>(label.size()) / 2) + 1, 8 * row + 4);
}

TEST(ClickLoop, AChildPlaysFromTheDoorbellToTheGoodbyeWithClicksOnly) {
  // The game: its instructions, and Esc on their first page (no words, the
  // certificate gives 0 of 0). A wide click "anywhere" is the screen's middle.
  const std::string anywhere = Click(160, 100);
  const gamekit::Area yes = gamekit::LabelButton(gamekit::kInstructionsAnswerRow,
                                                 gamekit::kInstructionsYesColumn, "Y", "Y")
                                .area;
  const std::string to_question = "Anna<Enter>Smith<Enter>" + anywhere + ClickOnEntry(0) +
                                  ClickOn(yes) + ClickOn(gamekit::kEscCap) + anywhere;
  const PackageRun asked = Play(to_question + "<shot printout-question>", "printout-question");
  const std::string printout_yes = ClickOnText(asked.printout, "[ Y ]");
  ASSERT_FALSE(printout_yes.empty()) << asked.printout;
  const PackageRun epson = Play(to_question + printout_yes + "<shot epson>", "epson");
  const std::string epson_yes = ClickOnText(epson.printout, "[ Y ]");
  ASSERT_FALSE(epson_yes.empty()) << epson.printout;
  // The printer is ready: any click; then Quit on the menu.
  const PackageRun clicks =
      Play(to_question + printout_yes + epson_yes + anywhere + ClickOnEntry(3));
  const PackageRun keys = Play("Anna<Enter>Smith<Enter> <Enter>y<Esc> yy <Up><Enter>");
  EXPECT_EQ(keys.result.status, 0) << keys.result.err;
  EXPECT_EQ(clicks.result.status, 0) << clicks.result.err;
  EXPECT_EQ(clicks.out_dat, keys.out_dat);
  EXPECT_EQ(clicks.in_dat, keys.in_dat);
  EXPECT_FALSE(keys.printout.empty());
  EXPECT_EQ(clicks.printout, keys.printout);
}

}  // namespace
}  // namespace package_test
