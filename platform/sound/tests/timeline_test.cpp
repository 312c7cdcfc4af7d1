// One voice for all sounds: the latest start among those due is heard.
#include "platform/sound/sound_timeline.h"

#include <gtest/gtest.h>

namespace {

using vpc::sound::AddSound;
using vpc::sound::EndSound;
using vpc::sound::kOpenEnd_us;
using vpc::sound::Layer;
using vpc::sound::NextChangeAfter;
using vpc::sound::Timeline;
using vpc::sound::VoiceAt;

TEST(Timeline, ForegroundSoundPlaysOverBackgroundNotesWhichThenGoOn) {
  Timeline timeline;
  AddSound(&timeline, 0, 300000, 440.0);                             // a background note
  AddSound(&timeline, 300000, 600000, 880.0);                        // and the next one
  uint64_t tone = AddSound(&timeline, 100000, kOpenEnd_us, 659.58);  // a port tone
  struct Probe {
    uint64_t at_us;
    double hz;
  };
  // The probes sit on each border and 1 us before it: a sound is heard from its start on, but no
  // longer at its end.
  const Probe before_end[] = {{0, 440.0},
                              {99999, 440.0},
                              {100000, 659.58},
                              {299999, 659.58},
                              {300000, 880.0}};  // the later start wins
  for (const Probe& probe : before_end) EXPECT_EQ(VoiceAt(timeline, probe.at_us), probe.hz);
  EndSound(&timeline, tone, 400000);
  // The tone's end at 400000 changes nothing audible, since the note begun at 300000 already had
  // the voice. Once no sound is due the voice is 0.
  const Probe after_end[] = {{350000, 880.0}, {400000, 880.0}, {599999, 880.0}, {600000, 0.0}};
  for (const Probe& probe : after_end) EXPECT_EQ(VoiceAt(timeline, probe.at_us), probe.hz);
}

TEST(Timeline, EqualStartsGoToTheLaterArrival) {
  Timeline timeline;
  AddSound(&timeline, 1000, 2000, 100.0);
  AddSound(&timeline, 1000, 1500, 200.0);
  EXPECT_EQ(VoiceAt(timeline, 1000), 200.0);
  // The end is exclusive, so at 1500 the second sound is over and the first, which lasts until
  // 2000, is heard again.
  EXPECT_EQ(VoiceAt(timeline, 1500), 100.0);
}

// The change returned lies strictly after the time asked about: 1000 gives 3000, not 1000 again.
// With nothing but an open end left, the answer is kOpenEnd_us.
TEST(Timeline, NextChangeIsTheNearestStartOrEnd) {
  Timeline timeline;
  AddSound(&timeline, 1000, 5000, 100.0);
  AddSound(&timeline, 3000, kOpenEnd_us, 200.0);
  EXPECT_EQ(NextChangeAfter(timeline, 0), 1000u);
  EXPECT_EQ(NextChangeAfter(timeline, 1000), 3000u);
  EXPECT_EQ(NextChangeAfter(timeline, 3000), 5000u);
  EXPECT_EQ(NextChangeAfter(timeline, 5000), kOpenEnd_us);
}

// The start is cut to whole milliseconds but the length is rounded: a start of 999 us gives 0,
// while a length of 500 us gives 1 and 58,333 gives 58.
TEST(SoundLogLine, StartAndLengthInMillisecondsFrequencyWithTwoDecimals) {
  EXPECT_EQ(vpc::sound::FormatLogLine(1234567, 659.5799, 250000), "1234 659.58 250\n");
  EXPECT_EQ(vpc::sound::FormatLogLine(0, 800.0, 58333), "0 800.00 58\n");
  EXPECT_EQ(vpc::sound::FormatLogLine(999, 32.7, 500), "0 32.70 1\n");
}

}  // namespace
