// The PC speaker: timer channel 2 and the system control port, the beep, and
// a background note queue.
#pragma once

#include <cstdint>

namespace vpc {

enum : uint16_t {
  kPortPitChannel2 = 0x42,    // count, low byte then high byte
  kPortPitCommand = 0x43,     // 0xB6: channel 2, lo/hi, square wave
  kPortSystemControl = 0x61,  // bit 0 gates channel 2, bit 1 the speaker
};

// Port I/O as the programs do it; the speaker sounds 1193180 / count Hz
// while bits 0 and 1 of port 61h are both set.
void OutPort(uint16_t port, uint8_t value);
uint8_t InPort(uint16_t port);

// The beep of rejected keys and the bell character: 800 Hz for 250 ms,
// blocking like a tone.
void Beep();

// Background music: queues one note (hz 0 is a rest) that sounds for
// `sound_ms`, then stays silent for `silent_ms`; returns at once. Queued
// notes play one after another while the program goes on; a foreground tone
// plays over them.
void QueueNote(double hz, double sound_ms, double silent_ms);

}  // namespace vpc
