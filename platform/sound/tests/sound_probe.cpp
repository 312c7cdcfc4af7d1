// A program on the virtual PC that sounds what the process tests listen
// for: two port tones as the launcher's doorbell plays them, then the
// prompt's background tune with a beep over it.
#include <cstdio>
#include <string>

#include "platform/clock.h"
#include "platform/host/audio.h"
#include "platform/machine.h"
#include "platform/speaker.h"

namespace {

constexpr uint64_t kDelayUnit_us = 5000;

void PlayTone(uint16_t count, int units) {
  vpc::OutPort(vpc::kPortPitCommand, 0xB6);
  vpc::OutPort(vpc::kPortPitChannel2, count & 0xFF);
  vpc::OutPort(vpc::kPortPitChannel2, count >> 8);
  vpc::OutPort(vpc::kPortSystemControl, vpc::InPort(vpc::kPortSystemControl) | 0x03);
  for (int i = 0; i < units; ++i) vpc::DelayMicros(kDelayUnit_us);
  vpc::OutPort(vpc::kPortSystemControl, vpc::InPort(vpc::kPortSystemControl) & ~0x03);
}

void QueueTune() {
  const double note_ms = 2000.0 / 30.0;
  for (double hz : {233.08, 311.13, 415.30}) vpc::QueueNote(hz, note_ms * 7 / 8, note_ms / 8);
}

}  // namespace

int main(int argc, char** argv) {
  vpc::Start(argc, argv);
  std::string what = argc > 1 ? argv[1] : "";
  if (what == "doorbell") {
    PlayTone(1809, 50);
    uint64_t first_latency_us = vpc::audio::AudioLastStartLatencyMicros();
    vpc::DelayMicros(109850);  // two ticks
    PlayTone(2711, 50);
    vpc::DelayMicros(100000);
    QueueTune();
    vpc::DelayMicros(100000);
    vpc::Beep();  // over the tune's second note, and past its end
    vpc::DelayMicros(200000);
    // How the machine let the audio thread keep up, once all has played.
    for (int i = 0; i < 100 && !vpc::audio::AudioAsleep(); ++i) vpc::DelayMicros(10000);
    std::printf("latency %llu us\n", static_cast<unsigned long long>(first_latency_us));
    std::printf("lag %llu us, skipped %llu us\n",
                static_cast<unsigned long long>(vpc::audio::AudioWorstLagMicros()),
                static_cast<unsigned long long>(vpc::audio::AudioSkippedMicros()));
    vpc::Exit(0);
  }
  if (what == "tune-then-exit") {
    QueueTune();
    vpc::DelayMicros(70000);  // into the second note
    vpc::Exit(4);
  }
  if (what == "tone-then-return") {
    vpc::OutPort(vpc::kPortPitCommand, 0xB6);
    vpc::OutPort(vpc::kPortPitChannel2, 1809 & 0xFF);
    vpc::OutPort(vpc::kPortPitChannel2, 1809 >> 8);
    vpc::OutPort(vpc::kPortSystemControl, 0x03);
    vpc::DelayMicros(30000);
    return 0;  // with the speaker still on
  }
  std::fprintf(stderr, "sound_probe: unknown command\n");
  return 64;
}
