// PlayMusic on arbitrary strings, with the speaker replaced by a recorder:
// every note is a rest or one of notes 1 to 84, lasts from a 64th to a whole
// note (7/8 sounding), no more notes are queued than the string names, and
// a foreground string waits exactly as long as its notes while a background
// one returns at once.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "affixgame/game.h"
#include "platform/clock.h"
#include "platform/speaker.h"

namespace {

constexpr double kWholeNote_ms = 2000;
constexpr double kShortest_ms = kWholeNote_ms / 64;
constexpr double kTolerance_ms = 1e-6;

int g_notes = 0;
double g_queued_ms = 0;
double g_delayed_ms = 0;
bool g_bad_note = false;

[[noreturn]] void Fail() {
  std::abort();
}

}  // namespace

namespace vpc {

void QueueNote(double hz, double sound_ms, double silent_ms) {
  ++g_notes;
  const double length_ms = sound_ms + silent_ms;
  g_queued_ms += length_ms;
  if (length_ms < kShortest_ms - kTolerance_ms || length_ms > kWholeNote_ms + kTolerance_ms) {
    g_bad_note = true;
  }
  if (hz == 0) return;  // a rest
  const double lowest = affixgame::NoteFrequencyHz(1);
  const double highest = affixgame::NoteFrequencyHz(84);
  if (!(hz >= lowest - 1e-9 && hz <= highest + 1e-9)) g_bad_note = true;
  if (std::fabs(sound_ms - length_ms * 7 / 8) > kTolerance_ms) g_bad_note = true;
}

void DelayMicros(uint64_t us) {
  g_delayed_ms += us / 1000.0;
}

}  // namespace vpc

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  g_notes = 0;
  g_queued_ms = 0;
  g_delayed_ms = 0;
  g_bad_note = false;
  affixgame::PlayMusic("mfl4");  // the state a program starts with
  affixgame::PlayMusic(text);
  if (g_bad_note) Fail();
  int named = 0;
  for (char c : text) named += c == 'n' || c == 'N';
  if (g_notes > named) Fail();
  // The mode that holds at the end decides: all or nothing of it is waited.
  if (g_delayed_ms != 0 && std::fabs(g_delayed_ms - g_queued_ms) > 0.001) Fail();
  return 0;
}
