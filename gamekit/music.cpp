// The music-command language of the prompt's tune: notes by number, note
// lengths, and playing in the background while the game goes on.
#include "gamekit/music.h"

#include <cctype>
#include <cmath>

#include "platform/clock.h"
#include "platform/speaker.h"

namespace gamekit {

namespace {

// Equal temperament from A above middle C at 440 Hz: note 46 is that A and
// note 37 middle C (261.63 Hz).
constexpr double kConcertA_hz = 440.0;
constexpr int kConcertANote = 46;
constexpr int kHighestNote = 84;
constexpr double kQuartersPerMinute = 120;
// A note sounds for this share of its length and is silent for the rest,
// so that repeated notes stay apart.
constexpr double kSoundingShare = 7.0 / 8.0;

bool g_play_in_background = false;
int g_note_length_divisor = 4;  // a quarter note

double WholeNoteMs() {
  return 4 * 60000.0 / kQuartersPerMinute;
}

// Reads the digits at text[*pos]; `fallback` when there are none.
int ReadNumber(std::string_view text, size_t* pos, int fallback) {
  while (*pos < text.size() && text[*pos] == ' ') ++*pos;
  if (*pos >= text.size() || !std::isdigit(static_cast<unsigned char>(text[*pos]))) return fallback;
  int value = 0;
  while (*pos < text.size() && std::isdigit(static_cast<unsigned char>(text[*pos]))) {
    value = value * 10 + (text[(*pos)++] - '0');
    if (value > 32767) value = 32767;
  }
  return value;
}

}  // namespace

double NoteFrequencyHz(int note) {
  return kConcertA_hz * std::pow(2.0, (note - kConcertANote) / 12.0);
}

void PlayMusic(std::string_view text) {
  double queued_ms = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    const char command = static_cast<char>(std::toupper(static_cast<unsigned char>(text[pos++])));
    if (command == 'M') {
      if (pos < text.size()) {
        const char mode = static_cast<char>(std::toupper(static_cast<unsigned char>(text[pos])));
        if (mode == 'B' || mode == 'F') {
          g_play_in_background = mode == 'B';
          ++pos;
        }
      }
    } else if (command == 'L') {
      const int n = ReadNumber(text, &pos, g_note_length_divisor);
      if (n >= 1 && n <= 64) g_note_length_divisor = n;
    } else if (command == 'N') {
      const int note = ReadNumber(text, &pos, -1);
      if (note < 0 || note > kHighestNote) continue;
      const double length_ms = WholeNoteMs() / g_note_length_divisor;
      if (note == 0) {
        vpc::QueueNote(0, length_ms, 0);
      } else {
        vpc::QueueNote(NoteFrequencyHz(note), length_ms * kSoundingShare,
                       length_ms * (1 - kSoundingShare));
      }
      queued_ms += length_ms;
    }
    // Blanks and commands the game never uses are passed over.
  }
  // In the foreground the call lasts as long as its notes.
  if (!g_play_in_background && queued_ms > 0) {
    vpc::DelayMicros(static_cast<uint64_t>(queued_ms * 1000));
  }
}

}  // namespace gamekit
