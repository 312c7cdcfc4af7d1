// Placeholder speaker until the real one lands: silent, logs nothing.
#include "platform/clock.h"
#include "platform/internal.h"
#include "platform/speaker.h"

namespace vpc {

namespace {
uint8_t g_port61 = 0;
bool g_sound_on = true;
}  // namespace

void OutPort(uint16_t port, uint8_t value) {
  if (port == kPortSystemControl) g_port61 = value;
}
uint8_t InPort(uint16_t port) { return port == kPortSystemControl ? g_port61 : 0; }
void Beep() { DelayMicros(250000); }
void QueueNote(double, double, double) {}

namespace internal {
void SoundStart(bool) {}
void SoundPump() {}
void SoundStop() { g_port61 = 0; }
bool SoundEnabled() { return g_sound_on; }
void SetSoundEnabled(bool on) { g_sound_on = on; }
}  // namespace internal

}  // namespace vpc
