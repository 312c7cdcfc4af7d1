// The speaker inside whole programs: the probe runs headless, and in a
// window under a virtual X server with SDL's disk driver recording.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/program_run.h"
#include "tests/common/scratch_folder.h"

namespace {

struct ProbeRun {
  int status = -1;
  std::string out;  // standard output and error
};

class ProcessTest : public testing::Test {
 protected:
  std::string File(const std::string& name) const { return folder_.File(name); }
  std::vector<std::string> Lines(const std::string& name) const {
    std::ifstream in(File(name));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Runs the probe in the folder with `env` ("NAME=value ..."), headless
  // or in a window on the suite's virtual X server.
  ProbeRun Probe(const std::string& env, const std::string& what, bool window = false) {
    test_common::RunOptions options;
    options.args = {what};
    options.folder = folder_.path();
    options.window = window;
    std::istringstream settings(env);
    for (std::string setting; settings >> setting;) options.env.push_back(setting);
    const test_common::RunResult run = test_common::RunProgram(SOUND_PROBE, options);
    return {run.status, run.out + run.err};
  }
  test_common::ScratchFolder folder_{"sound_process_"};
};

TEST_F(ProcessTest, HeadlessLogIsExactOnTheVirtualClock) {
  ProbeRun run = Probe("WORDSKILLS_VIDEO=headless WORDSKILLS_SOUND_LOG=sound.log", "doorbell");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(Lines("sound.log"),
            (std::vector<std::string>{"0 659.58 250", "359 440.12 250", "709 233.08 58",
                                      "776 311.13 58", "809 800.00 250", "843 415.30 58"}));
}

TEST_F(ProcessTest, ExitLogsTheNotesThatHadStartedOnly) {
  ProbeRun run =
      Probe("WORDSKILLS_VIDEO=headless WORDSKILLS_SOUND_LOG=sound.log", "tune-then-exit");
  EXPECT_EQ(run.status, 4) << run.out;
  EXPECT_EQ(Lines("sound.log"), (std::vector<std::string>{"0 233.08 58", "66 311.13 58"}));
}

TEST_F(ProcessTest, ReturnFromMainEndsTheToneAndWritesIt) {
  ProbeRun run =
      Probe("WORDSKILLS_VIDEO=headless WORDSKILLS_SOUND_LOG=sound.log", "tone-then-return");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(Lines("sound.log"), std::vector<std::string>{"0 659.58 30"});
}

// Stretches of sound in a recording, split at 2 ms or more of silence.
struct Stretch {
  double start_ms;
  double length_ms;
  double hz;  // from the rising zero crossings of its middle
};

std::vector<Stretch> Stretches(const std::vector<float>& samples) {
  std::vector<Stretch> stretches;
  const int kGap = 96;
  std::size_t i = 0;
  while (i < samples.size()) {
    while (i < samples.size() && samples[i] == 0.0f) ++i;
    if (i == samples.size()) break;
    std::size_t first = i, last = i, quiet = 0;
    for (; i < samples.size() && quiet < kGap; ++i) {
      if (samples[i] != 0.0f) {
        last = i;
        quiet = 0;
      } else {
        ++quiet;
      }
    }
    int crossings = 0, first_crossing = -1, last_crossing = -1;
    for (std::size_t j = first + 48; j + 48 < last && j < samples.size(); ++j) {
      if (samples[j - 1] < 0.0f && samples[j] >= 0.0f) {
        if (first_crossing < 0) first_crossing = int(j);
        last_crossing = int(j);
        ++crossings;
      }
    }
    double hz = crossings > 1 ? (crossings - 1) * 48000.0 / (last_crossing - first_crossing) : 0;
    stretches.push_back({first / 48.0, (last - first + 1) / 48.0, hz});
  }
  return stretches;
}

TEST_F(ProcessTest, WindowPlaysTheTonesAtTheirLengths) {
  if (!test_common::HaveDisplay()) GTEST_SKIP() << "no Xvfb";
  // The X libraries keep a few blocks until exit, which the sanitizer's
  // leak check would count against the probe's exit status.
  ProbeRun run =
      Probe("ASAN_OPTIONS=detect_leaks=0 WORDSKILLS_VIDEO=window XDG_STATE_HOME=" + folder_.path() +
                " SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=sound.raw WORDSKILLS_SOUND_LOG=sound.log",
            "doorbell", true);
  ASSERT_EQ(run.status, 0) << run.out;
  std::ifstream in(File("sound.raw"), std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  std::vector<Stretch> heard = Stretches(samples);
  for (const Stretch& s : heard) {
    std::cout << "heard " << s.length_ms << " ms of " << s.hz << " Hz at " << s.start_ms << " ms\n";
  }
  std::cout << run.out;
  for (const std::string& line : Lines("sound.log")) std::cout << "logged " << line << "\n";
  // What the machine gave the audio thread: on a busy machine its stream
  // falls behind, and after a stall it jumps ahead, cutting a sound short.
  unsigned long long lag_us = 0;
  unsigned long long skipped_us = 0;
  ASSERT_EQ(std::sscanf(run.out.c_str() + run.out.find("lag "), "lag %llu us, skipped %llu us",
                        &lag_us, &skipped_us),
            2);
  // A program held back as long changes how its sounds meet (the beep no
  // longer starts over the tune's second note).
  if (heard.size() != 4u && (skipped_us > 0 || lag_us > 50000)) {
    GTEST_SKIP() << "the machine held the audio thread back " << lag_us / 1000.0 << " ms and "
                 << skipped_us / 1000.0 << " ms of sound was skipped";
  }
  ASSERT_EQ(heard.size(), 4u);
  // What is heard is what the program did on its clock: the two port tones
  // and the tune's first note at their logged lengths, then the tune's
  // second note running on into the beep that starts over it. (The silences
  // between may come out shorter: the disk driver runs slower than real
  // time, and the stream catches up in silence.)
  std::vector<std::string> logged = Lines("sound.log");
  ASSERT_EQ(logged.size(), 6u);
  double start_ms[6] = {}, length_ms[6] = {};
  for (int i = 0; i < 6; ++i) {
    double hz = 0;
    ASSERT_EQ(std::sscanf(logged[i].c_str(), "%lf %lf %lf", &start_ms[i], &hz, &length_ms[i]), 3);
  }
  const double expected_ms[] = {length_ms[0], length_ms[1], length_ms[2],
                                start_ms[4] + length_ms[4] - start_ms[3]};
  const double hz[] = {659.58, 440.12, 233.08};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(heard[i].length_ms, expected_ms[i], 2.0 + (skipped_us + lag_us) / 1000.0) << i;
    if (i < 3) {
      EXPECT_NEAR(heard[i].hz, hz[i], hz[i] * 0.002) << i;
    }
  }
  unsigned long long latency_us = 0;
  ASSERT_EQ(std::sscanf(run.out.c_str() + run.out.find("latency"), "latency %llu", &latency_us), 1);
  EXPECT_LT(latency_us, 30000u + lag_us);
}

}  // namespace
