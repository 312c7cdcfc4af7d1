/*
 * Keeps a list of timed sounds sorted by start and answers from it what is heard at a moment, when
 * that may next change and which log lines are due. AddSound numbers a sound and hands it to
 * InsertSound, whose order the voice search and the log both rely on. TakeLogLines marks what it
 * has written, and Prune drops an audible sound only once it carries that mark.
 */
#include "platform/sound/sound_timeline.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace vpc::sound {

namespace {

// The end is exclusive, so of two sounds back to back only the second is due at the joint.
bool SoundsAt(const Sound& sound, uint64_t t_us) {
  return sound.start_us <= t_us && t_us < sound.end_us;
}

}  // namespace

void InsertSound(Timeline* timeline, const Sound& sound) {
  auto later = std::upper_bound(
      timeline->sounds.begin(), timeline->sounds.end(), sound, [](const Sound& a, const Sound& b) {
        return a.start_us != b.start_us ? a.start_us < b.start_us : a.serial < b.serial;
      });
  timeline->sounds.insert(later, sound);
}

uint64_t AddSound(Timeline* timeline, uint64_t start_us, uint64_t end_us, double hz, Layer layer) {
  Sound sound;
  sound.serial = timeline->next_serial++;
  sound.start_us = start_us;
  // An end before the start becomes a sound of length zero, so lengths never go below 0.
  sound.end_us = std::max(end_us, start_us);
  sound.hz = hz;
  sound.layer = layer;
  InsertSound(timeline, sound);
  return sound.serial;
}

void EndSound(Timeline* timeline, uint64_t serial, uint64_t end_us) {
  for (Sound& sound : timeline->sounds) {
    if (sound.serial == serial) sound.end_us = std::max(end_us, sound.start_us);
  }
}

void EndAll(Timeline* timeline, uint64_t at_us) {
  // A sound starting exactly at `at_us` stays in the list with length zero.
  std::erase_if(timeline->sounds, [at_us](const Sound& s) { return s.start_us > at_us; });
  for (Sound& sound : timeline->sounds) sound.end_us = std::min(sound.end_us, at_us);
}

const Sound* VoiceSoundAt(const Timeline& timeline, uint64_t t_us) {
  // The list is in start order, so the last sound due is the latest start.
  const Sound* background = nullptr;
  // Searched from the latest start back; a background note is only remembered, as an earlier
  // foreground sound still wins.
  for (auto it = timeline.sounds.rbegin(); it != timeline.sounds.rend(); ++it) {
    if (!SoundsAt(*it, t_us)) continue;
    if (it->layer == Layer::kForeground) return &*it;
    if (background == nullptr) background = &*it;
  }
  return background;
}

double VoiceAt(const Timeline& timeline, uint64_t t_us) {
  const Sound* sound = VoiceSoundAt(timeline, t_us);
  return sound ? sound->hz : 0.0;
}

uint64_t NextChangeAfter(const Timeline& timeline, uint64_t t_us) {
  uint64_t next = kOpenEnd_us;
  for (const Sound& sound : timeline.sounds) {
    // Strictly later moments only, so a caller can step from change to change. Sounds at 0-100 and
    // 50-200 give 50, 100, 200.
    if (sound.start_us > t_us) next = std::min(next, sound.start_us);
    if (sound.end_us > t_us) next = std::min(next, sound.end_us);
  }
  return next;
}

namespace {

// Hertz in hundredths as the tone tables quote them: rounded to thousandths
// first, then to hundredths with ties to even, so a count of 2711
// (440.1254 Hz) reads 440.12 and a count of 1809 (659.5799 Hz) reads 659.58.
uint64_t HundredthsOfHz(double hz) {
  const uint64_t thousandths = static_cast<uint64_t>(std::llround(hz * 1000.0));
  uint64_t hundredths = thousandths / 10;
  const uint64_t rest = thousandths % 10;
  if (rest > 5 || (rest == 5 && hundredths % 2 == 1)) ++hundredths;
  return hundredths;
}

}  // namespace

std::string FormatLogLine(uint64_t start_us, double hz, uint64_t length_us) {
  char line[64];
  const uint64_t hundredths = HundredthsOfHz(hz);
  // The start is cut to whole milliseconds, but the length is rounded: 249,600 us reads 250.
  std::snprintf(line, sizeof line, "%" PRIu64 " %" PRIu64 ".%02" PRIu64 " %" PRIu64 "\n",
                start_us / 1000, hundredths / 100, hundredths % 100, (length_us + 500) / 1000);
  return line;
}

void TakeLogLines(Timeline* timeline, uint64_t now_us, std::string* out) {
  for (Sound& sound : timeline->sounds) {
    // Stops rather than skips, which keeps the lines in start order.
    if (sound.start_us > now_us || sound.end_us == kOpenEnd_us) return;
    // A sound of 0 Hz is a silence and gets no line.
    if (sound.logged || sound.hz <= 0.0) continue;
    *out += FormatLogLine(sound.start_us, sound.hz, sound.end_us - sound.start_us);
    sound.logged = true;
  }
}

void Prune(Timeline* timeline, uint64_t before_us) {
  std::erase_if(timeline->sounds, [before_us](const Sound& s) {
    // An open sound is never dropped, as its end is the largest value there is.
    return (s.logged || s.hz <= 0.0) && s.end_us < before_us;
  });
}

}  // namespace vpc::sound
