// The speaker as the programs drive it, on a virtual clock: port tones,
// beeps, background notes and the lines of the sound log.
#include "platform/speaker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/core/layers.h"
#include "platform/sound/tests/test_clock.h"
#include "platform/sound/tests/test_files.h"

namespace {

// The command byte comes first, then the low byte, then the high byte, which puts the count into
// effect. 1809 is 0x0711, so 0x11 is sent and then 0x07.
void SetCount(uint16_t count) {
  vpc::OutPort(vpc::kPortPitCommand, 0xB6);
  vpc::OutPort(vpc::kPortPitChannel2, count & 0xFF);
  vpc::OutPort(vpc::kPortPitChannel2, count >> 8);
}

// Reads the port and changes bits 0 and 1 alone, so the other six bits stay as the test left them.
void Gate(bool on) {
  uint8_t value = vpc::InPort(vpc::kPortSystemControl);
  vpc::OutPort(vpc::kPortSystemControl, on ? value | 0x03 : value & ~0x03);
}

// Starts at the clock's present time and leaves the clock `length_us` later. Closing the gate
// fixes the tone's length, and only then can its log line be written.
void PlayPortTone(uint16_t count, uint64_t length_us) {
  SetCount(count);
  Gate(true);
  vpc::DelayMicros(length_us);
  Gate(false);
}

class SpeakerTest : public testing::Test {
 protected:
  void SetUp() override {
    log_path_ = testing::TempDir() + "sound_log_" + std::to_string(getpid()) + ".txt";
    // The log is appended to, so a file left by an earlier run would put its lines before this
    // test's.
    std::remove(log_path_.c_str());
    setenv("WORDSKILLS_SOUND_LOG", log_path_.c_str(), 1);
    sound_test::UseVirtualClock();
    // Comes after the log path and the clock are set, so that the run starts at 0 us with its log
    // already named.
    vpc::internal::SoundStart(true);
  }
  void TearDown() override {
    // Some tests have stopped the sound themselves, so a second stop in a row has to do no harm.
    vpc::internal::SoundStop();
    unsetenv("WORDSKILLS_SOUND_LOG");
    std::remove(log_path_.c_str());
  }
  // Reads the file afresh at each call, so a test can look at the log between two steps while
  // sounds are still running.
  std::vector<std::string> LogLines() const { return sound_test::FileLines(log_path_); }
  std::string log_path_;
};

struct CountCase {
  uint16_t count;
  // Kept as text because it is compared with the log line as written, both decimals included.
  const char* hz;
};

class ToneFrequencyTest : public SpeakerTest, public testing::WithParamInterface<CountCase> {};

TEST_P(ToneFrequencyTest, PortToneSoundsTheTimersClockOverTheCount) {
  sound_test::AdvanceMicros(1234000);
  PlayPortTone(GetParam().count, 250000);
  EXPECT_EQ(LogLines(), std::vector<std::string>{std::string("1234 ") + GetParam().hz + " 250"});
}

INSTANTIATE_TEST_SUITE_P(Counts, ToneFrequencyTest,
                         testing::Values(CountCase{1809, "659.58"},  // E of octave 5
                                         CountCase{2711, "440.12"},  // A of octave 4: 440.1254
                                         CountCase{36488, "32.70"},  // C of octave 1
                                         CountCase{1, "1193180.00"},
                                         CountCase{0, "18.21"}),  // 0 counts 65,536
                         [](const testing::TestParamInfo<CountCase>& info) {
                           // Test names must differ within a suite, so each count may be listed
                           // once.
                           return "Count" + std::to_string(info.param.count);
                         });

TEST_F(SpeakerTest, SoundsOnlyWhileBothGateBitsAreSet) {
  SetCount(1809);
  struct Step {
    uint8_t port61;
    bool sounds;
  };
  // Each step holds for 10 ms, so 0x03 starts at 40 ms and 0xFF at 70 ms. 0x4C has both gate bits
  // clear and 0xFE has only bit 1 of them set, whatever their other bits say.
  const Step steps[] = {{0x00, false}, {0x01, false}, {0x02, false}, {0x4C, false},
                        {0x03, true},  {0x4F, true},  {0xFE, false}, {0xFF, true}};
  for (const Step& step : steps) {
    vpc::OutPort(vpc::kPortSystemControl, step.port61);
    // The port reads back the whole byte as written, not just the gate bits.
    EXPECT_EQ(vpc::InPort(vpc::kPortSystemControl), step.port61);
    vpc::DelayMicros(10000);
  }
  // Ends the last tone at 80 ms; while it sounds its length is open and it has no line.
  vpc::OutPort(vpc::kPortSystemControl, 0);
  // Sounding from 40 to 60 ms (0x03 then 0x4F: one tone) and from 70 to 80 ms.
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"40 659.58 20", "70 659.58 10"}));
}

// A new count under an open gate ends one tone and starts another, so two lines appear though the
// gate is never touched. The old pitch lasts 100 + 50 ms, up to the high byte.
TEST_F(SpeakerTest, NewCountTakesEffectWithItsHighByte) {
  SetCount(1809);
  Gate(true);
  vpc::DelayMicros(100000);
  vpc::OutPort(vpc::kPortPitCommand, 0xB6);
  vpc::OutPort(vpc::kPortPitChannel2, 2711 & 0xFF);
  vpc::DelayMicros(50000);  // half a count changes nothing
  vpc::OutPort(vpc::kPortPitChannel2, 2711 >> 8);
  vpc::DelayMicros(100000);
  Gate(false);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"0 659.58 150", "150 440.12 100"}));
}

TEST_F(SpeakerTest, ToneLengthFollowsTheProgramsClock) {
  PlayPortTone(1809, 5000 * 50);  // the doorbell's 50 delay units
  // Two waits of 54,925 us make 109,850, so the second tone starts at 359,850 us, logged as 359,
  // and the third at 609,850, logged as 609: starts are cut to whole milliseconds, not rounded.
  sound_test::AdvanceMicros(2 * 54925);
  PlayPortTone(2711, 5000 * 50);
  PlayPortTone(36488, 5000 * 10);
  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{"0 659.58 250", "359 440.12 250", "609 32.70 50"}));
}

// The beep moves the clock by its own 250 ms, so the second one starts exactly where the first
// ended.
TEST_F(SpeakerTest, BeepIsAToneThatBlocksForAQuarterSecond) {
  sound_test::AdvanceMicros(500000);
  vpc::Beep();
  EXPECT_EQ(vpc::Micros(), 750000u);
  vpc::Beep();
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"500 800.00 250", "750 800.00 250"}));
}

// The prompt's tune "mb L30 n35n40n45": 1/15 s notes, sounding 7/8 of it.
void QueueTune() {
  // A note takes 66.67 ms, of which 58.33 sound (logged as 58) and 8.33 are silent. The three
  // start 0, 66.67 and 133.33 ms after the first, hence 1066 and 1133 in the log.
  const double note_ms = 2000.0 / 30.0;
  for (double hz : {233.08, 311.13, 415.30}) vpc::QueueNote(hz, note_ms * 7 / 8, note_ms / 8);
}

TEST_F(SpeakerTest, QueuedNotesReturnAtOnceAndPlayInOrderOnTheClock) {
  sound_test::AdvanceMicros(1000000);
  QueueTune();
  EXPECT_EQ(vpc::Micros(), 1000000u);
  EXPECT_EQ(LogLines(), std::vector<std::string>{"1000 233.08 58"});  // the first starts now
  vpc::DelayMicros(100000);
  // At 1100 ms the third note, due at 1133, has not started and so has no line yet. A note's
  // length is known beforehand, so its line need not wait for its end.
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"1000 233.08 58", "1066 311.13 58"}));
  vpc::DelayMicros(1000000);
  // Queued after the tune has played out: starts when it is queued.
  vpc::QueueNote(440.0, 100, 0);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"1000 233.08 58", "1066 311.13 58",
                                                  "1133 415.30 58", "2100 440.00 100"}));
}

// The first note takes 100 + 20 ms and the rest 50 more, so 880 Hz starts at 170 ms. The rest
// takes up time but gets no line.
TEST_F(SpeakerTest, RestsAndQueuedNotesWaitForTheNotesBeforeThem) {
  vpc::QueueNote(440.0, 100, 20);
  vpc::QueueNote(0.0, 50, 0);  // a rest
  vpc::QueueNote(880.0, 30, 0);
  vpc::DelayMicros(500000);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"0 440.00 100", "170 880.00 30"}));
}

TEST_F(SpeakerTest, LogKeepsStartOrderWhenNotesBeginDuringAPortTone) {
  SetCount(1809);
  sound_test::AdvanceMicros(100000);
  Gate(true);
  vpc::QueueNote(440.0, 50, 0);  // starts at 100 ms, under the port tone
  vpc::DelayMicros(50000);
  vpc::QueueNote(220.0, 50, 0);  // starts at 150 ms
  vpc::DelayMicros(150000);
  // The port tone's length is not known yet: nothing after it is written either.
  EXPECT_EQ(LogLines(), std::vector<std::string>{});
  // Closing the gate at 300 ms gives the port tone its 200 ms and releases the two notes held
  // behind it. Of the two sounds that start at 100 ms, the one begun first is written first.
  Gate(false);
  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{"100 659.58 200", "100 440.00 50", "150 220.00 50"}));
}

// The stop at 60 ms drops the second note, due at 100 ms. The first keeps its planned 100 ms in
// the log, while the port tone gets the 60 ms it really lasted.
TEST_F(SpeakerTest, StopSilencesTheSpeakerAndLogsWhatHadStarted) {
  vpc::QueueNote(440.0, 100, 0);
  vpc::QueueNote(880.0, 100, 0);
  SetCount(2711);
  Gate(true);
  vpc::DelayMicros(60000);
  vpc::internal::SoundStop();
  EXPECT_EQ(vpc::InPort(vpc::kPortSystemControl) & 0x03, 0);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"0 440.00 100", "0 440.12 60"}));
}

TEST_F(SpeakerTest, SwitchedOffSoundIsStillLoggedAndTheSettingStays) {
  vpc::internal::SetSoundEnabled(false);
  vpc::Beep();
  vpc::internal::SoundStop();
  vpc::internal::SoundStart(true);
  EXPECT_FALSE(vpc::internal::SoundEnabled());
  // The setting outlives a stop and a start, so it is switched on again here for the tests that
  // follow in this process.
  vpc::internal::SetSoundEnabled(true);
  EXPECT_TRUE(vpc::internal::SoundEnabled());
  EXPECT_EQ(LogLines(), std::vector<std::string>{"0 800.00 250"});
}

TEST_F(SpeakerTest, LogTimesGoOnPastTwoToTheThirtySecondMilliseconds) {
  // 49.7 days into a run (a kiosk), the times neither wrap nor run back.
  sound_test::AdvanceMicros((uint64_t{1} << 32) * 1000 - 100000);
  vpc::Beep();
  vpc::Beep();
  vpc::internal::SoundStop();
  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{"4294967196 800.00 250", "4294967446 800.00 250"}));
}

TEST_F(SpeakerTest, LogIsAppendedToAcrossPrograms) {
  vpc::Beep();
  vpc::internal::SoundStop();  // the next program starts its own clock at 0
  // Takes the clock back to 0 as a new process would, so the second line repeats the first instead
  // of starting at 250.
  sound_test::UseVirtualClock();
  vpc::internal::SoundStart(true);
  vpc::Beep();
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"0 800.00 250", "0 800.00 250"}));
}

TEST(SoundLog, AFullLogIsReportedOnceAndTheProgramGoesOn) {
  // This device opens normally but fails each write for lack of space, so the error shows up at
  // the first line rather than at the start. Three beeps must still give one message.
  setenv("WORDSKILLS_SOUND_LOG", "/dev/full", 1);
  sound_test::UseVirtualClock();
  testing::internal::CaptureStderr();
  vpc::internal::SoundStart(true);
  for (int beep = 0; beep < 3; ++beep) vpc::Beep();
  vpc::internal::SoundStop();
  std::string errors = testing::internal::GetCapturedStderr();
  unsetenv("WORDSKILLS_SOUND_LOG");
  EXPECT_EQ(errors, "sound log: cannot write /dev/full: No space left on device\n");
}

TEST(SoundLog, UnwritableLogIsReportedAndTheProgramGoesOn) {
  // The folder does not exist, so opening itself fails. The capture begins before SoundStart to
  // catch that message, and the exact comparison rules out a second one from the beep.
  setenv("WORDSKILLS_SOUND_LOG", "/nonexistent-folder/log.txt", 1);
  sound_test::UseVirtualClock();
  testing::internal::CaptureStderr();
  vpc::internal::SoundStart(true);
  vpc::Beep();
  vpc::internal::SoundStop();
  std::string errors = testing::internal::GetCapturedStderr();
  unsetenv("WORDSKILLS_SOUND_LOG");
  EXPECT_EQ(errors,
            "sound log: cannot open /nonexistent-folder/log.txt: No such file or directory\n");
}

}  // namespace
