// The measurement mode on the headless virtual PC: key-to-screen times,
// the tick count and the report it appends at exit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/core/layers.h"
#include "platform/stats/stats.h"
#include "platform/testing.h"
#include "platform/video.h"

namespace {

// Feeds frames and keys to the measurement hooks by hand and lets the virtual clock supply the
// time between them, so latencies come out as exact numbers. A test presents a frame, reports a
// key, waits, then presents again; the results are read back from Latency(), or from the report
// file after OnExit(). The counters are globals of the stats module, so the fixture starts them
// afresh around each test.
constexpr uint64_t kOneMs_us = 1000;

class StatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vpc::internal::ResetForTest();  // headless, virtual clock at 0
    // The process id keeps test processes running at the same time out of each other's file.
    path_ = "/tmp/stats_test_" + std::to_string(getpid()) + ".txt";
    // Reports are appended, so a file left behind would add its blocks to this test's.
    std::remove(path_.c_str());
    vpc::stats::ResetForTest(path_.c_str());
    std::memset(frame_, 0, sizeof frame_);
  }
  void TearDown() override {
    // An empty path turns measuring off, so later calls of the hooks return at once.
    vpc::stats::ResetForTest("");
    std::remove(path_.c_str());
  }

  void Present() { vpc::stats::OnFramePresented(frame_, generation_); }
  void Wait(uint64_t us) { vpc::DelayMicros(us); }

  // The report's lines as name -> value (the last block).
  std::map<std::string, std::string> Report() {
    std::ifstream in(path_);
    std::map<std::string, std::string> values;
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string name, value;
      fields >> name;
      std::getline(fields, value);
      // The rest of the line still begins with the space after the name, which substr(1) cuts off.
      // A later block overwrites the values of an earlier one, and the blank line between blocks
      // has no name and is skipped.
      if (!name.empty()) values[name] = value.empty() ? "" : value.substr(1);
    }
    return values;
  }

  std::string path_;
  uint8_t frame_[vpc::kVideoMemorySize];
  // Differs from the 0 that a reset gives the shown generation, so a key sent before the first
  // Present() would take that frame as its effect. Tests that time keys therefore present once
  // first.
  uint64_t generation_ = 1;
};

TEST_F(StatsTest, KeyIsTimedToTheFirstFrameThatDiffersFromTheOneBeforeIt) {
  Present();
  vpc::stats::OnKeyEvent();
  Wait(5 * kOneMs_us);
  Present();  // the same picture: not the key's effect yet
  Wait(7 * kOneMs_us);
  frame_[100] = 0x55;
  // The key still waits with the picture of time 0 as its baseline, so it is timed from its own
  // arrival: 5 + 7 = 12 ms.
  Present();
  vpc::stats::LatencySummary latency = vpc::stats::Latency();
  EXPECT_EQ(latency.keys, 1);
  EXPECT_EQ(latency.measured, 1);
  EXPECT_EQ(latency.unchanged, 0);
  EXPECT_DOUBLE_EQ(latency.max_us, 12 * kOneMs_us);
}

TEST_F(StatsTest, ChangeOfModeOrTextCountsAsAnEffect) {
  Present();
  vpc::stats::OnKeyEvent();
  Wait(3 * kOneMs_us);
  ++generation_;  // text cell, cursor or mode: display memory unchanged
  Present();
  EXPECT_EQ(vpc::stats::Latency().measured, 1);
  EXPECT_DOUBLE_EQ(vpc::stats::Latency().max_us, 3 * kOneMs_us);
}

TEST_F(StatsTest, KeyWithoutVisibleEffectIsTimedToTheNextFrame) {
  Present();
  vpc::stats::OnKeyEvent();
  Wait(4 * kOneMs_us);
  Present();
  // The next frame comes at 504 ms, past the 500 ms window. Expiry runs before the comparison of
  // pictures, so the key is recorded at its first frame, 4 ms, and the changed byte no longer
  // matters.
  Wait(vpc::stats::kEffectWindow_us);
  frame_[0] = 1;  // long after: not the key's doing
  Present();
  vpc::stats::LatencySummary latency = vpc::stats::Latency();
  EXPECT_EQ(latency.measured, 1);
  EXPECT_EQ(latency.unchanged, 1);
  EXPECT_DOUBLE_EQ(latency.max_us, 4 * kOneMs_us);
}

TEST_F(StatsTest, KeysWaitingTogetherAreEachTimedFromTheirOwnArrival) {
  Present();
  vpc::stats::OnKeyEvent();
  Wait(2 * kOneMs_us);
  vpc::stats::OnKeyEvent();
  Wait(8 * kOneMs_us);
  frame_[1] = 1;
  Present();
  vpc::stats::LatencySummary latency = vpc::stats::Latency();
  EXPECT_EQ(latency.measured, 2);
  // Sorted, the times are 8 and 10 ms; the nearest rank is ceil(0.5 * 2) = 1, the lower value,
  // with no averaging.
  EXPECT_DOUBLE_EQ(latency.median_us, 8 * kOneMs_us);
  EXPECT_DOUBLE_EQ(latency.max_us, 10 * kOneMs_us);
}

TEST_F(StatsTest, MedianAndNinetyFifthPercentileByNearestRank) {
  // Twenty keys taking 1 to 20 ms: the median is the 10th, the 95th
  // percentile the 19th.
  for (int ms = 1; ms <= 20; ++ms) {
    Present();
    vpc::stats::OnKeyEvent();
    Wait(static_cast<uint64_t>(ms) * kOneMs_us);
    // A fresh byte in each round makes the picture differ from the key's baseline.
    frame_[ms] = 1;
    Present();
  }
  vpc::stats::LatencySummary latency = vpc::stats::Latency();
  EXPECT_EQ(latency.measured, 20);
  EXPECT_DOUBLE_EQ(latency.median_us, 10 * kOneMs_us);
  EXPECT_DOUBLE_EQ(latency.p95_us, 19 * kOneMs_us);
  EXPECT_DOUBLE_EQ(latency.max_us, 20 * kOneMs_us);
}

TEST_F(StatsTest, ReportAtExitCountsFramesKeysAndTicks) {
  Present();
  vpc::stats::OnKeyEvent();  // no frame ever follows it
  // 10 s * 18.2065 Hz = 182.065, so the 183rd tick is not yet due.
  Wait(10000 * kOneMs_us);   // 10 s of virtual time: 182 ticks
  vpc::stats::OnExit();
  std::map<std::string, std::string> report = Report();
  EXPECT_EQ(report["clock"], "virtual");
  EXPECT_EQ(report["frames_presented"], "1");
  EXPECT_EQ(report["keys"], "1");
  EXPECT_EQ(report["keys_without_frame"], "1");
  EXPECT_EQ(report["ticks_delivered"], "182");
  EXPECT_EQ(report["ticks_expected"], "182");
  EXPECT_EQ(report["tick_drift_percent"], "0.0000");
  EXPECT_NEAR(std::stod(report["tick_rate_hz"]), vpc::kTick_hz, 0.01);
  EXPECT_GT(std::stol(report["peak_memory_kb"]), 0);
}

TEST_F(StatsTest, ReportsOfSeveralRunsFollowEachOther) {
  vpc::stats::OnExit();
  // OnExit() switches measuring off, so without this the second call would write nothing.
  vpc::stats::ResetForTest(path_.c_str());
  vpc::stats::OnExit();
  std::ifstream in(path_);
  std::string line;
  int blocks = 0;
  while (std::getline(in, line)) blocks += line.rfind("program ", 0) == 0;
  EXPECT_EQ(blocks, 2);
}

TEST_F(StatsTest, AReportThatCannotBeWrittenIsSaidOnce) {
  // The report sits in the stdio buffer until the flush, where the error first shows. path_ keeps
  // the temporary name, so TearDown() does not try to remove the device.
  vpc::stats::ResetForTest("/dev/full");  // opens, and every write fails
  testing::internal::CaptureStderr();
  vpc::stats::OnExit();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "WORDSKILLS_STATS: cannot write /dev/full: No space left on device\n");
}

TEST_F(StatsTest, WithoutTheSettingNothingIsCountedOrWritten) {
  vpc::stats::ResetForTest("");
  Present();
  vpc::stats::OnKeyEvent();
  vpc::stats::OnExit();
  EXPECT_FALSE(vpc::stats::Enabled());
  EXPECT_EQ(vpc::stats::Latency().keys, 0);
  // SetUp() removed the file, so its absence shows that no report was written.
  EXPECT_FALSE(std::ifstream(path_).good());
}

}  // namespace
