// The browser's voice: the page reads each text with the browser's own
// speech, where it has one, and stops it for a key or when muted.
#include "platform/host/voice.h"

extern "C" {
void web_voice_say(const char* text);
void web_voice_stop();
}

namespace vpc::voice {

bool VoiceBuiltIn() {
  return true;
}

void VoiceOpen() {}

void VoiceSay(const std::string& text) {
  web_voice_say(text.c_str());
}

void VoiceStop() {
  web_voice_stop();
}

void VoiceClose() {}

}  // namespace vpc::voice
