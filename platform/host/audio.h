// The window's audio output: plays a copy of the speaker's timeline through
// SDL2 at 48 kHz. The speaker posts every change here; without an open
// device all of it is a no-op.
#pragma once

#include <cstdint>

#include "platform/sound/sound_timeline.h"

namespace vpc::audio {

// Lets the program sound: the default audio device is opened at the first
// sound posted (not before, so that a program that never sounds loads no
// audio library), on a thread of its own, so that the program need not wait
// for it; a failure is reported once on standard error. Sounds posted
// meanwhile play once it runs. A device that has not answered when it is
// waited for (two seconds; half a second at the close) is given up.
void AudioOpen();
// Lets the last sound fade out and closes the device.
void AudioClose();
// Opens the device now if it is to be opened, waits for an opening under
// way; true when a device runs.
bool AudioIsOpen();

// `now_us` is the program's clock at this moment: the audio thread follows
// the program's time through these calls.
void AudioAddSound(uint64_t now_us, const sound::Sound& sound);
void AudioEndSound(uint64_t now_us, uint64_t serial, uint64_t end_us);
void AudioEndAll(uint64_t now_us);
void AudioSyncClock(uint64_t now_us);
void AudioSetMuted(bool muted);

// Speech from the synthesizer, mixed over the speaker's sound as it comes:
// in the one stream, at kSampleRate_hz, below full scale together with a
// tone. Each text said is an utterance with its own number; samples of an
// utterance that has been cut or replaced are dropped.
// From the program's thread: a new utterance (what played fades out).
void AudioSpeechBegin(uint64_t utterance);
// From the program's thread: what plays fades out within a few
// milliseconds, and the rest of it is dropped.
void AudioSpeechCut();
// From the synthesizer's thread: the utterance's next samples (-1 to 1),
// and its end (no more are coming).
void AudioSpeechSamples(uint64_t utterance, const float* samples, int count);
void AudioSpeechDone(uint64_t utterance);
// Microseconds from the last AudioSpeechBegin to its first audible sample
// at the device's output (its buffer included); 0 before any.
uint64_t AudioLastSpeechLatencyMicros();

// True while the device's thread sleeps: the last sound has played out and
// nothing is to come. Any new sound wakes it.
bool AudioAsleep();
// True when the program's thread need not wake for the audio: no device in
// use (none opened yet, none there, or given up), or it sleeps.
bool AudioIdle();

// Microseconds from the post of the last sound that began to sound until its
// first sample reaches the device's output (the device's own buffer
// included); 0 before any.
uint64_t AudioLastStartLatencyMicros();

// How well the device's thread kept up with the program since the device
// opened, for what a busy machine gave it: the most its stream fell behind
// the program's time, and the sound time it jumped over to catch up after
// a stall (sounds heard that much shorter).
uint64_t AudioWorstLagMicros();
uint64_t AudioSkippedMicros();

}  // namespace vpc::audio
