/*
 * Turns a note and octave into a timer count, loads it into timer channel 2 and opens the speaker
 * for a timed wait. PlayTone runs that whole path; after a bare SpeakerOn the tone lasts until
 * SpeakerOff.
 */
#include "launcher/tones.h"

#include "platform/clock.h"
#include "platform/speaker.h"

namespace launcher {

const float NoteFrequencyTable[kOctaves][kNotesPerOctave] = {
    {16.35f, 17.32f, 18.35f, 19.45f, 20.60f, 21.83f, 23.12f, 24.50f, 25.96f, 27.50f, 29.14f,
     30.87f},
    {32.70f, 34.65f, 36.71f, 38.89f, 41.20f, 43.65f, 46.25f, 49.00f, 51.91f, 55.00f, 58.27f,
     61.74f},
    {65.41f, 69.30f, 73.42f, 77.78f, 82.41f, 87.31f, 92.50f, 98.00f, 103.83f, 110.00f, 116.54f,
     123.47f},
    {130.81f, 138.59f, 146.83f, 155.56f, 164.81f, 174.61f, 185.00f, 196.00f, 207.65f, 220.00f,
     233.08f, 246.94f},
    {261.63f, 277.18f, 293.66f, 311.13f, 329.63f, 349.23f, 369.99f, 392.00f, 415.30f, 440.00f,
     466.16f, 493.88f},
    {523.25f, 554.37f, 587.33f, 622.25f, 659.26f, 698.46f, 739.99f, 783.99f, 830.61f, 880.00f,
     932.33f, 987.77f},
    {1046.50f, 1108.73f, 1174.66f, 1244.51f, 1318.51f, 1396.91f, 1479.98f, 1567.98f, 1661.22f,
     1760.00f, 1864.66f, 1975.53f},
    {2093.00f, 2217.46f, 2349.32f, 2489.02f, 2637.02f, 2793.83f, 2959.96f, 3135.96f, 3322.44f,
     3520.00f, 3729.31f, 3951.07f},
};

namespace {

constexpr std::uint8_t kChannel2SquareWave = 0xB6;  // channel 2, low/high byte, mode 3, binary
constexpr std::uint8_t kSpeakerBits = 0x03;         // bit 0 gates channel 2, bit 1 the speaker

}  // namespace

// The indexes are not checked: note must be 0 to 11 and octave 0 to 7. A of octave 4 gives 1193180
// / 440 = 2711.77, cut to 2711.
int ToneDivisor(int note, int octave) {
  const double hz = NoteFrequencyTable[octave][note];
  return static_cast<int>(vpc::kPitClock_hz / hz);
}

void PlayTone(std::int16_t note, std::int16_t octave, std::int16_t duration) {
  SpeakerOn(static_cast<std::uint16_t>(ToneDivisor(note, octave)));
  DelayUnits(duration);
  SpeakerOff();
}

void SpeakerOn(std::uint16_t divisor) {
  vpc::OutPort(vpc::kPortPitCommand, kChannel2SquareWave);
  // The command byte announces low byte then high, so 2711 (0x0A97) goes out as 0x97, 0x0A.
  vpc::OutPort(vpc::kPortPitChannel2, static_cast<std::uint8_t>(divisor & 0xFF));
  vpc::OutPort(vpc::kPortPitChannel2, static_cast<std::uint8_t>(divisor >> 8));
  // Opened only after the count is loaded; the OR keeps the port's other bits.
  vpc::OutPort(vpc::kPortSystemControl, vpc::InPort(vpc::kPortSystemControl) | kSpeakerBits);
}

void SpeakerOff() {
  vpc::OutPort(vpc::kPortSystemControl,
               vpc::InPort(vpc::kPortSystemControl) & static_cast<std::uint8_t>(~kSpeakerBits));
}

void DelayUnits(std::int16_t n) {
  // Without this check a negative n would turn into an enormous unsigned wait. 50 units give
  // 250000 microseconds.
  if (n <= 0) return;
  vpc::DelayMicros(static_cast<std::uint64_t>(n) * kDelayUnit_us);
}

}  // namespace launcher
