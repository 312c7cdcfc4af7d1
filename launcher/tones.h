// Speaker tones: notes of the equal-tempered scale sounded through timer
// channel 2 for a number of delay units.
#pragma once

#include <cstdint>

namespace launcher {

constexpr int kOctaves = 8;
constexpr int kNotesPerOctave = 12;

// Hertz by [octave][note], note 0 = C to 11 = B, A of octave 4 = 440.00.
extern const float NoteFrequencyTable[kOctaves][kNotesPerOctave];

// One delay unit lasts 5 ms: the doorbell's 50-unit notes then ring for a
// quarter of a second each and the intro's 10-unit notes are short clicks,
// the pace the scenes were timed for on the machines they were made on.
constexpr std::uint64_t kDelayUnit_us = 5000;

// The timer count that sounds `note` of `octave`: the timer's clock divided
// by the note's frequency, truncated.
int ToneDivisor(int note, int octave);

// Sounds the note for `duration` delay units; silent before and after.
void PlayTone(std::int16_t note, std::int16_t octave, std::int16_t duration);
void SpeakerOn(std::uint16_t divisor);
void SpeakerOff();
// Waits n delay units; n of 0 or less returns at once.
void DelayUnits(std::int16_t n);

}  // namespace launcher
