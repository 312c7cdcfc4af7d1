// The scenes in this process, on the real pictures, timed on the virtual
// clock: the intro, the name entry and the greeting in a row as the opening
// plays them, and the goodbye (which ends its process) in a death test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "launcher/exchange_files.h"
#include "launcher/gfx/gfx.h"
#include "launcher/resources.h"
#include "launcher/scenes.h"
#include "launcher/startup.h"
#include "launcher/ticks.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/testing.h"
#include "tests/launcher/launcher_run.h"

namespace launcher {
namespace {

constexpr double kTick_s = 1.0 / vpc::kTick_hz;

// Seconds spent in the waits of a scene: n waits of `ticks` ticks in all end
// between (ticks - n) and ticks tick periods later.
struct Span {
  double low_s;
  double high_s;
};
Span Waits(int ticks, int waits, double fixed_s) {
  return {(ticks - waits) * kTick_s + fixed_s, ticks * kTick_s + fixed_s + 0.001};
}

constexpr double kSpinStep_s = 50e-6;  // the toolkit's spin step
double ShapeDissolve_s(int bytes) {
  return bytes * 5 * kSpinStep_s;
}

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(chdir(folder_.path().c_str()), 0);
    std::ofstream("keys.txt") << Keys();
    setenv("WORDSKILLS_VIDEO", "headless", 1);
    setenv("WORDSKILLS_KEYS", "keys.txt", 1);
    char name[] = "launcher_scene_test";
    char* argv[] = {name, nullptr};
    StartUp(1, argv);
    LoadPicture("zov_shp1.cpr", PictureBufferA);
    LoadPicture("zov_shp2.cpr", PictureBufferB);
    gfx::SetVideoMode(4);
    gfx::SelectPalette(0);
  }

  virtual const char* Keys() const { return "ann<Enter>LEE<Enter>x"; }

  static double Seconds(void (*scene)()) {
    const uint64_t before = vpc::Micros();
    scene();
    return static_cast<double>(vpc::Micros() - before) / 1e6;
  }

  launcher_test::LauncherFolder folder_;
};

TEST_F(Scenes, OpeningScenesTakeTheirWaitsAndLeaveOnlyTheFiguresAndFont) {
  const double intro_s = Seconds(RunIntro);
  // 3 + 9 + 34 ticks, 73 one-tick steps of the procession, 9, 12 x 2; the
  // two dissolves and twelve 50 ms tones.
  const Span intro =
      Waits(152, 89, ShapeDissolve_s(26 * 152) + ShapeDissolve_s(55 * 53) + 12 * 0.05);
  EXPECT_GE(intro_s, intro.low_s);
  EXPECT_LE(intro_s, intro.high_s);
  EXPECT_EQ(gfx::ShapeCount(), 2);

  const double names_s = Seconds(RunNameEntry);
  const Span names = Waits(101, 6, ShapeDissolve_s(23 * 142) + ShapeDissolve_s(19 * 142));
  EXPECT_GE(names_s, names.low_s);
  EXPECT_LE(names_s, names.high_s);
  EXPECT_STREQ(PlayerName.first, "Ann");
  EXPECT_STREQ(PlayerName.last, "Lee");
  EXPECT_EQ(gfx::ShapeCount(), 2);

  const double greeting_s = Seconds(RunGreeting);
  const Span greeting = Waits(2 + 5 * 8 + 9 + 3 * 68, 10, 2 * 0.25);
  EXPECT_GE(greeting_s, greeting.low_s);
  EXPECT_LE(greeting_s, greeting.high_s);
  EXPECT_EQ(gfx::ShapeCount(), 3);  // the font stays

  std::printf("intro %.2f s, name entry %.2f s, greeting %.2f s\n", intro_s, names_s, greeting_s);
}

// Keys pressed on the real keyboard while the host talks, before a prompt
// shows, land in no name and ring no doorbell: each prompt drops them.
class TypeAhead : public Scenes {
 protected:
  void SetUp() override {
    vpc::internal::ResetForTest();  // a fresh start, with this script
    Scenes::SetUp();
  }
  const char* Keys() const override { return "ann<Enter>LEE<Enter>x!"; }
  static void Press(const char* keys) {
    for (const char* c = keys; *c; ++c) {
      const vpc::Key key =
          *c == '\r' ? vpc::Key{13, vpc::kScanEnter} : vpc::Key{static_cast<uint8_t>(*c), 0x10};
      ASSERT_TRUE(vpc::internal::PushRealKey(key));
    }
  }
};

TEST_F(TypeAhead, KeysPressedBeforeAPromptAreDroppedThere) {
  RunIntro();
  Press("q\r ");  // during the intro
  RunNameEntry();
  EXPECT_STREQ(PlayerName.first, "Ann");
  EXPECT_STREQ(PlayerName.last, "Lee");
  Press("z");  // during the last wait of the name entry
  RunGreeting();
  // The doorbell took the script's x, not the z.
  EXPECT_EQ(vpc::ReadKey().code, '!');
}

uint64_t g_goodbye_start_us = 0;

void ReportGoodbyeLength() {
  const double seconds = static_cast<double>(vpc::Micros() - g_goodbye_start_us) / 1e6;
  // 5 x 7 + 9 + 180 ticks and the one-second wipe.
  const Span goodbye = Waits(5 * 7 + 9 + 180, 7, 8000 * 125e-6);
  std::fprintf(stderr, "goodbye %.2f s %s\n", seconds,
               seconds >= goodbye.low_s && seconds <= goodbye.high_s ? "in time" : "OUT OF TIME");
  OnProgramEnd();
}

TEST_F(Scenes, GoodbyeInstallsTheTickAgainAndEndsWith8) {
  PlayerName = {"Ann", "Lee"};
  gfx::LoadFont();
  ReleasePictureBuffers();
  gfx::SetVideoMode(3);
  RestoreTickHandler();
  EXPECT_EXIT(
      {
        vpc::SetExitHook(ReportGoodbyeLength);
        g_goodbye_start_us = vpc::Micros();
        RunGoodbye();
      },
      ::testing::ExitedWithCode(8), "goodbye [0-9.]+ s in time");
}

}  // namespace
}  // namespace launcher
