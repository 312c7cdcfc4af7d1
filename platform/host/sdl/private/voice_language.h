// Which of the synthesizer's English voices fits the user's locale.
#pragma once

#include <string>

namespace vpc::voice {

constexpr const char* kFallbackVoiceLanguage = "en-us";

// The first set of LC_ALL, LC_MESSAGES and LANG (null or empty: not set)
// decides: British English of a British locale ("en_GB.UTF-8"), American
// English of an American one, and of every other locale, English or not.
std::string VoiceLanguage(const char* lc_all, const char* lc_messages, const char* lang);

}  // namespace vpc::voice
