// The tick source, its hook rules, virtual time and the time of day.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/core/core.h"
#include "platform/core/tests/platform_test_util.h"
#include "platform/machine.h"

namespace {

using ClockTest = vpc_test::Core;

// The counters outlive a test, so each test that reads one zeroes it first.
int g_ticks = 0;
uint64_t g_last_tick_us = 0;
void CountTick() {
  ++g_ticks;
  g_last_tick_us = vpc::Micros();
}
int g_chained = 0;
// ChainingTick calls this with no null check, so it must hold a handler before ChainingTick goes
// into the vector.
vpc::TickHandler g_previous = nullptr;
void ChainingTick() {
  ++g_chained;
  g_previous();
}

// Ticks fall at 54925, 109850 and 164776 us, so 200000 us holds three. The second delay holds four
// more, and the unchanged count shows that the old handler is back.
TEST_F(ClockTest, InitialVectorDoesNothingAndCanBeChainedTo) {
  vpc::TickHandler initial = vpc::GetTickVector();
  ASSERT_NE(initial, nullptr);
  initial();
  g_previous = initial;
  g_chained = 0;
  vpc::SetTickVector(ChainingTick);
  EXPECT_EQ(vpc::GetTickVector(), ChainingTick);
  vpc::DelayMicros(200000);
  EXPECT_EQ(g_chained, 3);
  vpc::SetTickVector(g_previous);
  vpc::DelayMicros(200000);
  EXPECT_EQ(g_chained, 3);
}

TEST_F(ClockTest, TicksComeAtEighteenPointTwoHertzOfVirtualTime) {
  g_ticks = 0;
  vpc::SetTickVector(CountTick);
  vpc::DelayMicros(54924);
  EXPECT_EQ(g_ticks, 0);
  vpc::DelayMicros(1);
  EXPECT_EQ(g_ticks, 1);
  EXPECT_EQ(g_last_tick_us, 54925u);  // the handler sees its own tick's time
  vpc::DelayMicros(10000000 - 54925);
  EXPECT_EQ(g_ticks, 182);  // 10 s * 18.2065
  EXPECT_EQ(vpc::Micros(), 10000000u);
  EXPECT_EQ(vpc::Millis(), 10000u);
}

// Tick n falls at n * 65536 / 1193180 seconds. Adding up a rounded period would drift: 1193180
// periods of 54925 us end about 0.59 s early.
TEST_F(ClockTest, TickTimesStayExactOverLongRuns) {
  g_ticks = 0;
  vpc::SetTickVector(CountTick);
  vpc::DelayMicros(65536ull * 1000000);  // exactly 1193180 ticks
  EXPECT_EQ(g_ticks, 1193180);
  EXPECT_EQ(g_last_tick_us, 65536ull * 1000000);
}

// The halt starts at 1000 us yet ends on the tick grid, not one period later. The second tick is
// at 109850.99 us, cut down to 109850.
TEST_F(ClockTest, HaltAdvancesExactlyToTheNextTick) {
  g_ticks = 0;
  vpc::SetTickVector(CountTick);
  vpc::DelayMicros(1000);
  vpc::Halt();
  EXPECT_EQ(vpc::Micros(), 54925u);
  EXPECT_EQ(g_ticks, 1);
  vpc::Halt();
  EXPECT_EQ(vpc::Micros(), 109850u);
  EXPECT_EQ(g_ticks, 2);
}

// 1.239999 s reads as 1.23: hundredths are cut, not rounded.
TEST_F(ClockTest, TimeOfDayStartsAtTheClockStartAndCountsHundredths) {
  EXPECT_DOUBLE_EQ(vpc::TimeOfDaySeconds(), 9 * 3600.0);
  vpc::DelayMicros(1239999);
  EXPECT_DOUBLE_EQ(vpc::TimeOfDaySeconds(), 9 * 3600.0 + 1.23);
}

// A later time below the earlier one means midnight passed, so a day of 86400 s is added: 0.5 -
// 86399.5 + 86400 = 1.0.
TEST_F(ClockTest, ElapsedSecondsAreRightAcrossMidnight) {
  const struct {
    double earlier, later, elapsed;
  } cases[] = {
      {100.0, 102.5, 2.5},
      {86399.5, 0.5, 1.0},
      {86390.0, 10.0, 20.0},
      {5.0, 5.0, 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(vpc::SecondsElapsed(c.earlier, c.later), c.elapsed, 1e-9)
        << c.earlier << " -> " << c.later;
  }
}

// The run lasts 1.7 s from 23:59:59, so it also crosses midnight.
TEST(VirtualTime, HeadlessRunsAreRepeatableByteForByte) {
  test_common::ScratchFolder folder;
  folder.Write("keys.txt", "ab<wait 300>c<shot mid>d<Up><wait 1234>x<Esc>");
  std::vector<std::string> env = {"WORDSKILLS_KEYS=keys.txt", "WORDSKILLS_SHOT_AT_EXIT=end",
                                  "WORDSKILLS_CLOCK_START=23:59:59"};
  vpc_test::ProbeRun first = vpc_test::RunProbe(folder, "poll", env);
  // Read now, because the second run writes shots under the same names.
  std::string first_png = folder.Read("end.png") + folder.Read("mid.png");
  ASSERT_EQ(first.status, 0) << first.err;
  folder.Remove("keys.txt.pos");  // as the driver does between runs
  vpc_test::ProbeRun second = vpc_test::RunProbe(folder, "poll", env);
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(first.out, second.out);
  EXPECT_EQ(first_png, folder.Read("end.png") + folder.Read("mid.png"));
  // The last number fits virtual milliseconds. A key without a wait comes at the next tick (b at
  // 54, d at 384, the seventh tick), while a wait counts from the key before it: 54 + 300 = 354
  // for c.
  EXPECT_EQ(first.out,
            "97 30 0\n98 48 54\n99 46 354\n100 32 384\n0 72 439\n120 45 1673\n27 1 1702\n");
}

}  // namespace
