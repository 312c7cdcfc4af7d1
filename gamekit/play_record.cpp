/*
 * Keeps the tallies of a game and writes them out as lines of name=value. RecordRight and
 * RecordMissed add to counters held here while turns are played; PlayRecordText joins them with
 * the session's level, word count and quit flag, and WritePlayRecord puts that text in the data
 * file. Nothing here sets the tallies back to zero, so they run on for the life of the program.
 */
#include "gamekit/play_record.h"

#include <vector>

#include "gamekit/session.h"
#include "gamekit/turn.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace gamekit {

namespace {

constexpr const char* kPlayRecordFile = "PLAY.DAT";
constexpr std::size_t kMostMissed = 10;  // a game has at most ten words
constexpr std::size_t kMostWordBytes = 40;

int g_first_try = 0;
int g_second_try = 0;
std::vector<std::string> g_missed;

// A word as one line of the file: no line ends, not too long.
std::string OneLine(std::string_view word) {
  std::string line;
  // A line end inside a word would break the record's one-entry-a-line form, so it becomes a
  // blank.
  for (char c : word.substr(0, kMostWordBytes)) line += c == '\r' || c == '\n' ? ' ' : c;
  return line;
}

void Add(std::string* text, const char* name, const std::string& value) {
  *text += std::string(name) + "=" + value + "\r\n";
}

}  // namespace

void RecordRight() {
  // Must be called while TryCount still belongs to the answered try; 0 means the first.
  ++(TryCount == 0 ? g_first_try : g_second_try);
}

void RecordMissed(std::string_view word) {
  if (g_missed.size() < kMostMissed) g_missed.push_back(OneLine(word));
}

std::string PlayRecordText(int points, int possible) {
  const bool level_chosen = TurnNumber > 0;
  // Each word played adds 3 to the possible points, so 12 means 4 words.
  const int played = possible > 0 ? possible / 3 : 0;
  std::string text;
  Add(&text, "level", std::to_string(level_chosen ? Level : 0));
  Add(&text, "words_chosen", std::to_string(level_chosen ? WordCount : 0));
  Add(&text, "words_played", std::to_string(played));
  Add(&text, "first_try", std::to_string(g_first_try));
  Add(&text, "second_try", std::to_string(g_second_try));
  Add(&text, "points", std::to_string(points));
  Add(&text, "possible", std::to_string(possible));
  // Rounds to the nearest second: 1499 ms gives 1, 1500 gives 2.
  Add(&text, "seconds", std::to_string((vpc::Millis() + 500) / 1000));
  Add(&text, "ended_early", EscQuit == 1 || !level_chosen || played < WordCount ? "yes" : "no");
  for (const std::string& word : g_missed) Add(&text, "missed", word);
  return text;
}

bool WritePlayRecord(int points, int possible) {
  return vpc::ReplaceDataFile(kPlayRecordFile, PlayRecordText(points, possible));
}

}  // namespace gamekit
