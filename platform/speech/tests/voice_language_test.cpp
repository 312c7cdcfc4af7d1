// The synthesizer's voice for the user's locale.
#include "platform/host/sdl/private/voice_language.h"

#include <gtest/gtest.h>

namespace {

struct LocaleCase {
  // Becomes the test's name, so it must be unique and hold only letters, digits or underscores.
  const char* name;
  // This and the next two stand for the locale variables in order of precedence; null means unset.
  const char* lc_all;
  const char* lc_messages;
  const char* lang;
  const char* voice;
};

class VoiceLanguageTest : public testing::TestWithParam<LocaleCase> {};

TEST_P(VoiceLanguageTest, PicksTheLocalesEnglishElseAmerican) {
  const LocaleCase& c = GetParam();
  EXPECT_EQ(vpc::voice::VoiceLanguage(c.lc_all, c.lc_messages, c.lang), c.voice);
}

// Only en_GB gives the British voice; Australian English, other languages and no locale at all
// give the American one. In LcAllFirst the British lc_all outranks two American settings below it,
// and en_GB is recognised with or without its encoding.
INSTANTIATE_TEST_SUITE_P(
    Locales, VoiceLanguageTest,
    testing::Values(LocaleCase{"British", nullptr, nullptr, "en_GB.UTF-8", "en-gb"},
                    LocaleCase{"American", nullptr, nullptr, "en_US.UTF-8", "en-us"},
                    LocaleCase{"Australian", nullptr, nullptr, "en_AU.UTF-8", "en-us"},
                    LocaleCase{"German", nullptr, nullptr, "de_DE.UTF-8", "en-us"},
                    LocaleCase{"C", nullptr, nullptr, "C", "en-us"},
                    LocaleCase{"Unset", nullptr, nullptr, nullptr, "en-us"},
                    LocaleCase{"LcAllFirst", "en_GB.UTF-8", "en_US.UTF-8", "en_US.UTF-8", "en-gb"},
                    LocaleCase{"EmptyLcAllSkipped", "", "en_GB", "en_US.UTF-8", "en-gb"}),
    [](const testing::TestParamInfo<LocaleCase>& info) { return info.param.name; });

}  // namespace
