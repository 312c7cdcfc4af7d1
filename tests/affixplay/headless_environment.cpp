// The in-process tests run on the virtual PC without a window: waits pass
// on virtual time, and no key is ever waited for.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/machine.h"

namespace {

class HeadlessPc : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("WORDSKILLS_VIDEO", "headless", 1);
    unsetenv("WORDSKILLS_KEYS");
    char name[] = "affixplay_test";
    char* argv[] = {name, nullptr};
    vpc::Start(1, argv);
  }
};

const auto* const kHeadlessPc = ::testing::AddGlobalTestEnvironment(new HeadlessPc);

}  // namespace
