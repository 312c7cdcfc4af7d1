// The speech device as the programs use it, headless on a virtual clock:
// what the voice log says, and when a text counts as cut short.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/core/layers.h"
#include "platform/sound/tests/test_clock.h"
#include "platform/sound/tests/test_files.h"
#include "platform/speech.h"

namespace {

class SpeechLogTest : public testing::Test {
 protected:
  void SetUp() override {
    log_path_ = testing::TempDir() + "voice_log_" + std::to_string(getpid()) + ".txt";
    std::remove(log_path_.c_str());
    setenv("WORDSKILLS_VOICE_LOG", log_path_.c_str(), 1);
    sound_test::UseVirtualClock();
  }
  void TearDown() override {
    vpc::internal::SpeechStop();
    unsetenv("WORDSKILLS_VOICE_LOG");
    std::remove(log_path_.c_str());
  }
  std::vector<std::string> LogLines() const { return sound_test::FileLines(log_path_); }
  std::string log_path_;
};

TEST_F(SpeechLogTest, LogsEachTextOnOneLineAtItsTime) {
  vpc::internal::SpeechStart(true, true);
  sound_test::AdvanceMicros(5120000);
  vpc::Say("Pick the second word.");
  EXPECT_TRUE(vpc::Speaking());
  sound_test::AdvanceMicros(10000000);
  EXPECT_FALSE(vpc::Speaking()) << "a short text is over after ten seconds";
  vpc::Say("  Two\nlines\t and  blanks ");
  vpc::Say(" \n ");  // nothing to say: no line, and no cut either
  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{"5120 Pick the second word.", "15120 Two lines and blanks"}));
}

TEST_F(SpeechLogTest, AKeyOrANewTextCutsWhatIsBeingSaid) {
  vpc::internal::SpeechStart(true, true);
  vpc::Say("grasshopper");
  sound_test::AdvanceMicros(300000);
  vpc::Say("sunflower");  // the pointer moved on
  sound_test::AdvanceMicros(200000);
  vpc::internal::SpeechCutByInput();  // a key
  EXPECT_FALSE(vpc::Speaking());
  vpc::internal::SpeechCutByInput();  // nothing left to cut
  vpc::Say("B");
  sound_test::AdvanceMicros(5000000);
  vpc::internal::SpeechCutByInput();  // long over: no cut
  vpc::StopSpeaking();
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"0 grasshopper", "300 <cut>", "300 sunflower",
                                                  "500 <cut>", "500 B"}));
}

TEST_F(SpeechLogTest, VoiceOffSaysAndLogsNothing) {
  vpc::internal::SpeechStart(true, false);
  vpc::Say("Try again?");
  EXPECT_FALSE(vpc::Speaking());
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(SpeechLogTest, AppendsToTheLogOfTheProgramBefore) {
  vpc::internal::SpeechStart(true, true);
  vpc::Say("Hello,");
  vpc::internal::SpeechStop();  // the end of a program is no cut
  vpc::internal::SpeechStart(true, true);
  vpc::Say("Goodbye,");
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"0 Hello,", "0 Goodbye,"}));
}

}  // namespace
