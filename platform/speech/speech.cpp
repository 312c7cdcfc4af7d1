// The speech device as the programs use it: what is said and when, on the
// program's clock, and the voice log. In a window the host's synthesizer
// reads the texts aloud beside the program; headless nothing is synthesised
// and the log is written all the same. How long a text lasts is reckoned
// from its length, so that the program's view of the voice (and the log's
// cuts) is the same in a window and headless, whatever the machine.
#include "platform/speech.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/core/layers.h"
#include "platform/host/voice.h"

namespace vpc {

namespace {

// About what the voice takes at its speed: a lead-in and the letters.
constexpr uint64_t kLeadIn_us = 500000;
constexpr uint64_t kPerLetter_us = 75000;
// A text longer than this is said up to here (a page of instructions is
// far shorter).
constexpr size_t kLongestText = 2000;

struct Speech {
  bool on = false;         // the voice setting, for this program
  bool synthesis = false;  // a window with a synthesizer
  bool speaking = false;
  uint64_t end_us = 0;  // when what is being said ends
  std::FILE* log = nullptr;
  std::string log_path;
};

Speech g_speech;
bool g_exit_handler_set = false;

// Line ends, tabs and runs of blanks as one blank, without blanks around.
std::string OneLine(std::string_view text) {
  std::string line;
  bool blank = false;
  for (char c : text) {
    if (line.size() >= kLongestText) break;
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      blank = !line.empty();
      continue;
    }
    if (static_cast<unsigned char>(c) < 0x20) continue;
    if (blank) line.push_back(' ');
    blank = false;
    line.push_back(c);
  }
  return line;
}

uint64_t SpokenLengthMicros(const std::string& line) {
  return kLeadIn_us + kPerLetter_us * line.size();
}

void WriteLog(const std::string& text) {
  if (g_speech.log == nullptr) return;
  const std::string entry = std::to_string(Millis()) + " " + text + "\n";
  if (std::fputs(entry.c_str(), g_speech.log) >= 0 && std::fflush(g_speech.log) == 0) return;
  // Said once; the log stops there rather than go on with holes in it.
  const int error = errno;
  if (error == EINTR) internal::EndIfStopped();
  std::fprintf(stderr, "voice log: cannot write %s: %s\n", g_speech.log_path.c_str(),
               std::strerror(error));
  std::fclose(g_speech.log);
  g_speech.log = nullptr;
}

// Ends what is being said, with a cut in the voice log when it had not
// ended by itself.
void Cut() {
  if (!Speaking()) {
    g_speech.speaking = false;
    return;
  }
  g_speech.speaking = false;
  WriteLog("<cut>");
  if (g_speech.synthesis) voice::VoiceStop();
}

void StopAtExit() {
  internal::SpeechStop();
}

}  // namespace

void Say(std::string_view text) {
  if (!g_speech.on) return;
  std::string line = OneLine(text);
  if (line.empty()) return;
  Cut();
  WriteLog(line);
  g_speech.speaking = true;
  g_speech.end_us = Micros() + SpokenLengthMicros(line);
  if (g_speech.synthesis) voice::VoiceSay(line);
}

void StopSpeaking() {
  Cut();
}

bool Speaking() {
  return g_speech.speaking && Micros() < g_speech.end_us;
}

namespace internal {

void SpeechStart(bool headless, bool on) {
  SpeechStop();
  g_speech.on = on;
  if (!on) return;
  const char* log_path = std::getenv("WORDSKILLS_VOICE_LOG");
  if (log_path != nullptr && *log_path != '\0') {
    g_speech.log = std::fopen(log_path, "a");
    g_speech.log_path = log_path;
    if (g_speech.log == nullptr) {
      if (errno == EINTR) EndIfStopped();
      std::fprintf(stderr, "voice log: cannot open %s: %s\n", log_path, std::strerror(errno));
    }
  }
  if (!g_exit_handler_set) {
    std::atexit(StopAtExit);  // a return from main still closes the log
    g_exit_handler_set = true;
  }
  g_speech.synthesis = !headless && voice::VoiceBuiltIn();
  if (g_speech.synthesis) voice::VoiceOpen();
}

void SpeechCutByInput() {
  Cut();
}

void SpeechStop() {
  // The end of the program is no cut: nothing is logged for it.
  if (g_speech.synthesis) voice::VoiceClose();
  if (g_speech.log != nullptr) std::fclose(g_speech.log);
  g_speech = Speech{};
}

bool SpeechBuiltIn() {
  return voice::VoiceBuiltIn();
}

}  // namespace internal

}  // namespace vpc
