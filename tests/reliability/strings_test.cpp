// The affix game's two command-string languages on strings far longer and
// stranger than the game's own: drawing stays on the screen and its
// arithmetic in range, and the pen still works afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "affixgame/game.h"
#include "platform/machine.h"
#include "platform/screen4.h"
#include "platform/video.h"
#include "platform/video_memory.h"

namespace {

constexpr int kVideoBytes = vpc::kVideoMemorySize;

class Strings : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("WORDSKILLS_VIDEO", "headless", 1);
    unsetenv("WORDSKILLS_KEYS");
    static char name[] = "strings_test";
    char* argv[] = {name, nullptr};
    vpc::Start(1, argv);
    vpc::screen4::Init();
  }
  static std::vector<uint8_t> Screen() {
    const uint8_t* memory = vpc::VideoMemory();
    return std::vector<uint8_t>(memory, memory + kVideoBytes);
  }
};

std::string Repeat(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

TEST_F(Strings, DrawingFarOffTheScreenAndBackIsHarmless) {
  const std::string probe = "bm11,180c1r6c2r0bm7,199c3r214e1L216h6u13";
  vpc::screen4::ClearScreen();
  affixgame::DrawString(probe);
  const std::vector<uint8_t> expected = Screen();

  const std::string runaways[] = {
      "bm0,0" + Repeat("r32767", 70000),                  // past the int range to the right
      "bm0,0" + Repeat("m-32767,-32767", 70000),          // and up-left, relative
      "bm0,0" + Repeat("h32767g32767", 1000),             // diagonals
      "bm99999999999999999999,-99999999999999999999d5",   // numbers too long to hold
      "c9999999999m+5,+5" + Repeat("n", 1000) + "bbbbm",  // prefixes with nothing after
  };
  for (const std::string& runaway : runaways) {
    vpc::screen4::ClearScreen();
    affixgame::DrawString(runaway);
    const std::vector<uint8_t> after = Screen();
    // The two gaps of the display memory hold nothing.
    for (int at : {8000, 16192}) {
      for (int i = 0; i < 192; ++i) ASSERT_EQ(after[at + i], 0) << runaway.substr(0, 30);
    }
    vpc::screen4::ClearScreen();
    affixgame::DrawString(probe);
    EXPECT_EQ(Screen(), expected) << runaway.substr(0, 30);
  }
}

}  // namespace
