// The tick waits, the tones and the menu's blink rhythm on the virtual PC,
// headless, in this process. One key script drives every menu case in turn.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "launcher/gfx/gfx.h"
#include "launcher/menu.h"
#include "launcher/startup.h"
#include "launcher/ticks.h"
#include "launcher/tones.h"
#include "platform/clock.h"
#include "platform/machine.h"
#include "platform/speaker.h"

namespace launcher {
namespace {

// Runs the launcher's timing, sound and menu code on one virtual PC and checks elapsed virtual
// time, port bits and display memory. The machine is started once, before the first test, and the
// tests share its clock, tick vector, speaker and key script. Tests on the Ticks fixture get the
// vector cleared afterwards. The menu test reads the script in table order, so a test that took
// keys before it would shift its cases.
constexpr double kTick_us = 1e6 / vpc::kTick_hz;

// Menu cases, in the order their keys stand in the script.
const struct MenuCase {
  const char* keys;
  // Counted from entry 0 afresh in each case. In the fourth, three Ups give 3, 2, 1 and four Downs
  // give 2, 3, 0, 1.
  int selection;
  int cycles;  // blink cycles of 14 ticks until Enter is examined
} kMenuCases[] = {
    {"<Enter>", 0, 1},
    {"<Up><Enter>", 3, 2},
    {"<Down><Down><Enter>", 2, 3},
    {"<Up><Up><Up><Down><Down><Down><Down><Enter>", 1, 8},  // down from 3 wraps to 0
    {"H<Enter>", 3, 2},
    {"P<Enter>", 1, 2},
    {"8<Enter>", 3, 2},
    {"2<Enter>", 1, 2},
    {"hpx<F1><Esc><Left><Enter>", 0, 7},
    {"2<Enter>", 1, 2},
};

std::string g_folder;

class Machine : public ::testing::Environment {
 public:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/launcher_machine_XXXXXX";
    g_folder = mkdtemp(pattern);
    std::ofstream keys(g_folder + "/keys.txt");
    for (const MenuCase& c : kMenuCases) keys << c.keys << "\n";
    // Closing flushes the script to disk before the machine starts.
    keys.close();
    setenv("WORDSKILLS_VIDEO", "headless", 1);
    setenv("WORDSKILLS_KEYS", (g_folder + "/keys.txt").c_str(), 1);
    setenv("WORDSKILLS_SOUND_LOG", (g_folder + "/sound.log").c_str(), 1);
    char name[] = "launcher_machine_test";
    char* argv[] = {name, nullptr};
    vpc::Start(1, argv);
    gfx::InitGraphics();
  }
};

// The variable exists only to make the registration run before main; GoogleTest owns and deletes
// the environment.
const auto* const g_machine = ::testing::AddGlobalTestEnvironment(new Machine);

int g_previous_calls = 0;
void CountingVector() {
  ++g_previous_calls;
}
void OtherVector() {}

class Ticks : public ::testing::Test {
 protected:
  // The order matters: restoring puts the saved vector back, which may be a test's own function,
  // and only then is it cleared.
  void TearDown() override {
    RestoreTickHandler();
    vpc::SetTickVector(nullptr);
  }
};

TEST_F(Ticks, WaitReturnsAtOnceWithoutTheHandler) {
  ASSERT_FALSE(TickHandlerInstalled());
  const uint64_t before = vpc::Micros();
  WaitTicks(180);
  EXPECT_EQ(vpc::Micros(), before);
}

TEST_F(Ticks, WaitOfZeroReturnsAtOnce) {
  InstallTickHandler();
  const uint64_t before = vpc::Micros();
  WaitTicks(0);
  EXPECT_EQ(vpc::Micros(), before);
}

// A wait begins partway through a tick, so n ticks last between n - 1 and n periods: for 7, more
// than 6 and at most 7. The extra microsecond allows for whole-number clock readings.
TEST_F(Ticks, WaitEndsOnTheNthTick) {
  InstallTickHandler();
  for (int n : {1, 2, 7, 18}) {
    const uint64_t before = vpc::Micros();
    WaitTicks(static_cast<int16_t>(n));
    const double waited_us = static_cast<double>(vpc::Micros() - before);
    EXPECT_GT(waited_us, (n - 1) * kTick_us - 1) << n;
    EXPECT_LE(waited_us, n * kTick_us + 1) << n;
    EXPECT_EQ(TickFlag.load(), 0) << n;
  }
}

TEST_F(Ticks, HandlerChainsToThePreviousVector) {
  vpc::SetTickVector(CountingVector);
  InstallTickHandler();
  g_previous_calls = 0;
  WaitTicks(5);
  EXPECT_EQ(g_previous_calls, 5);
}

// A second install must not save the launcher's own handler as the previous one, or it would chain
// to itself. OtherVector shows that a second restore writes nothing: otherwise CountingVector
// would be back.
TEST_F(Ticks, InstallTwiceKeepsTheFirstVectorRestoreTwiceRestoresOnce) {
  vpc::SetTickVector(CountingVector);
  InstallTickHandler();
  const vpc::TickHandler ours = vpc::GetTickVector();
  EXPECT_NE(ours, &CountingVector);
  InstallTickHandler();
  EXPECT_EQ(PreviousTickHandler(), &CountingVector);
  EXPECT_EQ(vpc::GetTickVector(), ours);

  RestoreTickHandler();
  EXPECT_EQ(vpc::GetTickVector(), &CountingVector);
  vpc::SetTickVector(OtherVector);
  RestoreTickHandler();
  EXPECT_EQ(vpc::GetTickVector(), &OtherVector);
  EXPECT_FALSE(TickHandlerInstalled());
}

// Gives an empty string for a missing or empty file, which then fails the caller's number parsing.
std::string LastLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::string last;
  while (std::getline(in, line)) last = line;
  return last;
}

TEST(Tones, DoorbellNotesOnTheSpeaker) {
  const struct {
    int note;
    int octave;
    double heard;  // 1193180 / divisor
  } cases[] = {{4, 5, 659.58}, {9, 4, 440.12}, {0, 1, 32.70}};
  for (const auto& c : cases) {
    const uint32_t start_ms = vpc::Millis();
    // 50 units of 5 milliseconds make the 250 expected below.
    PlayTone(static_cast<int16_t>(c.note), static_cast<int16_t>(c.octave), 50);
    EXPECT_EQ(vpc::Millis() - start_ms, 250u);
    EXPECT_EQ(vpc::InPort(vpc::kPortSystemControl) & 0x03, 0);
    std::fflush(nullptr);
    vpc::Halt();  // lets the log take the finished tone
    std::istringstream line(LastLine(g_folder + "/sound.log"));
    uint32_t logged_start_ms = 0;
    double logged_hz = 0;
    int logged_ms = 0;
    ASSERT_TRUE(line >> logged_start_ms >> logged_hz >> logged_ms);
    EXPECT_EQ(logged_start_ms, start_ms);
    EXPECT_NEAR(logged_hz, c.heard, 0.01);
    EXPECT_EQ(logged_ms, 250);
  }
}

// On the PC, bit 0 gates the timer channel and bit 1 passes its output to the speaker, so a tone
// needs both.
TEST(Tones, SpeakerGateBits) {
  SpeakerOn(1809);
  EXPECT_EQ(vpc::InPort(vpc::kPortSystemControl) & 0x03, 0x03);
  SpeakerOff();
  EXPECT_EQ(vpc::InPort(vpc::kPortSystemControl) & 0x03, 0);
}

TEST(Tones, DelayUnitsOf5Milliseconds) {
  const uint64_t before = vpc::Micros();
  DelayUnits(10);
  EXPECT_EQ(vpc::Micros() - before, 50000u);
  // Zero and negative counts must add no time, so the total from the same start stays at 50000.
  DelayUnits(0);
  DelayUnits(-3);
  EXPECT_EQ(vpc::Micros() - before, 50000u);
}

TEST_F(Ticks, ProgramEndRestoresTheTickAndSilencesTheSpeaker) {
  vpc::SetTickVector(CountingVector);
  InstallTickHandler();
  SpeakerOn(2711);
  OnProgramEnd();
  EXPECT_FALSE(TickHandlerInstalled());
  EXPECT_EQ(vpc::GetTickVector(), &CountingVector);
  EXPECT_EQ(vpc::InPort(vpc::kPortSystemControl) & 0x03, 0);
}

TEST(MenuLoop, OneKeyPerBlinkCycleAndEnterInTheOffPhase) {
  gfx::SetVideoMode(4);
  // The blink is timed in ticks, and WaitTicks returns at once without the handler. This test is
  // not on the Ticks fixture, so it restores the handler itself.
  InstallTickHandler();
  for (const MenuCase& c : kMenuCases) {
    const uint64_t before = vpc::Micros();
    EXPECT_EQ(RunMenuLoop(), c.selection) << c.keys;
    const double ticks = static_cast<double>(vpc::Micros() - before) / kTick_us;
    // Each key takes one cycle, Enter included: eight keys give 8 * 14 = 112 ticks. The first tick
    // may be partly over at the start, hence the lower limit of 111.
    EXPECT_GT(ticks, c.cycles * 14 - 1) << c.keys;
    EXPECT_LE(ticks, c.cycles * 14 + 0.01) << c.keys;
    // The highlight is off when the loop ends.
    const uint8_t* screen = gfx::ScreenMemory();
    int lit = 0;
    for (int i = 0; i < launcher::gfx::kVideoMemorySize; ++i) lit += screen[i] != 0;
    EXPECT_EQ(lit, 0) << c.keys;
  }
  RestoreTickHandler();
}

}  // namespace
}  // namespace launcher
