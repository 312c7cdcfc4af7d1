// The voice for the user's locale.
#include "platform/host/sdl/private/voice_language.h"

#include <string_view>

namespace vpc::voice {

namespace {

struct LocaleVoice {
  std::string_view territory;  // of an "en_XX" locale
  const char* voice;
};

// The English voices the synthesizer has for a country.
constexpr LocaleVoice kVoices[] = {
    {"GB", "en-gb"},
    {"US", "en-us"},
};

}  // namespace

std::string VoiceLanguage(const char* lc_all, const char* lc_messages, const char* lang) {
  std::string_view locale;
  for (const char* setting : {lc_all, lc_messages, lang}) {
    if (setting != nullptr && *setting != '\0') {
      locale = setting;
      break;
    }
  }
  if (locale.substr(0, 3) != "en_" || locale.size() < 5) return kFallbackVoiceLanguage;
  const std::string_view territory = locale.substr(3, 2);
  for (const LocaleVoice& voice : kVoices) {
    if (territory == voice.territory) return voice.voice;
  }
  return kFallbackVoiceLanguage;
}

}  // namespace vpc::voice
