// The sounds the speaker has been asked for, on the program's clock: port
// tones, beeps and background notes. The speaker has one voice: a tone or
// beep of the program plays over the background notes, and of the sounds of
// one layer due at a moment the one that started last is heard. The same
// list gives the sound log its lines, in the order the sounds start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vpc::sound {

constexpr uint64_t kOpenEnd_us = UINT64_MAX;  // a port tone still sounding

enum class Layer { kBackground, kForeground };

struct Sound {
  uint64_t serial = 0;  // order of arrival: breaks ties of equal start
  uint64_t start_us = 0;
  uint64_t end_us = kOpenEnd_us;
  double hz = 0.0;
  Layer layer = Layer::kForeground;
  bool logged = false;
};

struct Timeline {
  std::vector<Sound> sounds;  // by start, then serial
  uint64_t next_serial = 1;
};

// Puts a sound with its own serial into its place in the list.
void InsertSound(Timeline* timeline, const Sound& sound);
// Adds a sound from `start_us` to `end_us` (kOpenEnd_us: until EndSound) and
// returns its serial.
uint64_t AddSound(Timeline* timeline, uint64_t start_us, uint64_t end_us, double hz,
                  Layer layer = Layer::kForeground);
// Ends an open sound at `end_us`; an unknown serial is ignored.
void EndSound(Timeline* timeline, uint64_t serial, uint64_t end_us);
// Cuts every sound short at `at_us` and drops those not yet started.
void EndAll(Timeline* timeline, uint64_t at_us);

// What the speaker sounds at `t_us` (0: silence), and the next moment after
// `t_us` at which that may change (kOpenEnd_us: never, as things stand).
double VoiceAt(const Timeline& timeline, uint64_t t_us);
const Sound* VoiceSoundAt(const Timeline& timeline, uint64_t t_us);  // null: silence
uint64_t NextChangeAfter(const Timeline& timeline, uint64_t t_us);

// Appends the sound log's lines of the sounds started by `now_us`, in start
// order. A sound whose length is not known yet holds back itself and every
// later one.
void TakeLogLines(Timeline* timeline, uint64_t now_us, std::string* out);
std::string FormatLogLine(uint64_t start_us, double hz, uint64_t length_us);

// Forgets sounds that are logged and ended before `before_us`.
void Prune(Timeline* timeline, uint64_t before_us);

}  // namespace vpc::sound
