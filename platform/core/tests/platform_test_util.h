// Helpers of the virtual PC's tests: a fixture that resets the core, and a
// way to run the probe program as a real process.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/layers.h"
#include "platform/testing.h"
#include "tests/common/program_run.h"
#include "tests/common/scratch_folder.h"

namespace vpc_test {

// Every test starts from the state before Start: headless, clock at 0.
class Core : public testing::Test {
 protected:
  void SetUp() override { vpc::internal::ResetForTest(); }
  void TearDown() override { vpc::internal::ResetForTest(); }
};

using ProbeRun = test_common::RunResult;

// Runs the probe with `command` in `folder`, with the given environment
// settings ("NAME=value") on top of WORDSKILLS_VIDEO=headless.
ProbeRun RunProbe(const test_common::ScratchFolder& folder, const std::string& command,
                  const std::vector<std::string>& env, const std::string& prefix = "");

}  // namespace vpc_test
