// The key table that every host shares: a press by USB HID usage and
// modifiers gives the PC's codes, or the scan code for the text it types.
#include "platform/host/keys.h"

#include <gtest/gtest.h>

namespace {

using vpc::Key;
using namespace vpc::host;

// One row of the table: a press and what PressFor must make of it. The key is compared only when
// has_key is true, so the other rows leave it empty.
struct PressCase {
  const char* name;
  int usage;
  int modifiers;
  bool has_key;
  Key key;
  // The scan code for the text the press types, -1 when there is none, or kSwallowText when its
  // text must be dropped.
  int text_scan;
};

// Ctrl with a letter gives the letter's place in the alphabet, so Z has code 26, while Ctrl with a
// digit still goes the way of text. Keys such as F1 and the arrows have code 0 and are told apart
// by scan code.
const PressCase kPresses[] = {
    {"a", 0x04, 0, false, {}, 0x1E},
    {"ShiftA", 0x04, kModShift, false, {}, 0x1E},
    {"Digit7", 0x24, 0, false, {}, 0x08},
    {"Space", 0x2C, 0, false, {}, 0x39},
    {"Slash", 0x38, 0, false, {}, 0x35},
    {"IsoBackslash", 0x64, 0, false, {}, 0x56},
    {"CtrlA", 0x04, kModCtrl, true, {1, 0x1E}, -1},
    {"CtrlZ", 0x1D, kModCtrl, true, {26, 0x2C}, -1},
    {"CtrlDigitTypes", 0x1E, kModCtrl, false, {}, 0x02},
    {"Enter", 0x28, 0, true, {13, 0x1C}, -1},
    {"CtrlEnter", 0x28, kModCtrl, true, {13, 0x1C}, -1},
    {"KeypadEnter", 0x58, 0, true, {13, 0x1C}, -1},
    {"Esc", 0x29, 0, true, {27, 0x01}, -1},
    {"Backspace", 0x2A, 0, true, {8, 0x0E}, -1},
    {"Tab", 0x2B, 0, true, {9, 0x0F}, -1},
    {"ShiftTab", 0x2B, kModShift, true, {0, 0x0F}, -1},
    {"F1", 0x3A, 0, true, {0, 0x3B}, -1},
    {"F10", 0x43, 0, true, {0, 0x44}, -1},
    {"Up", 0x52, 0, true, {0, 0x48}, -1},
    {"CtrlLeft", 0x50, kModCtrl, true, {0, 0x4B}, -1},
    {"Delete", 0x4C, 0, true, {0, 0x53}, -1},
    {"PageDown", 0x4E, 0, true, {0, 0x51}, -1},
    // The keypad: arrows without NumLock (their digit swallowed), digits
    // with the keypad's scan codes with it.
    {"Keypad7", 0x5F, 0, true, {0, 0x47}, kSwallowText},
    {"Keypad0", 0x62, 0, true, {0, 0x52}, kSwallowText},
    {"Keypad5", 0x5D, 0, false, {}, 0x4C},
    {"Keypad7NumLock", 0x5F, kModNumLock, false, {}, 0x47},
    {"KeypadPointNumLock", 0x63, kModNumLock, false, {}, 0x53},
    {"KeypadSlashIsTheCharacters", 0x54, 0, false, {}, -1},
    {"NoSuchKey", 0, 0, false, {}, -1},
    {"CapsLock", 0x39, 0, false, {}, -1},
};

class Presses : public testing::TestWithParam<PressCase> {};

TEST_P(Presses, GiveThePcCodes) {
  const PressCase& c = GetParam();
  Press press = PressFor(c.usage, c.modifiers);
  EXPECT_EQ(press.has_key, c.has_key);
  if (c.has_key) {
    EXPECT_EQ(press.key.code, c.key.code);
    EXPECT_EQ(press.key.scan, c.key.scan);
  }
  EXPECT_EQ(press.text_scan, c.text_scan);
  // A row must also be no host key, so F11, F12 or Alt with Enter can't be added to this table.
  EXPECT_EQ(HostKeyFor(c.usage, c.modifiers), HostKey::kNone);
}

INSTANTIATE_TEST_SUITE_P(Keys, Presses, testing::ValuesIn(kPresses),
                         [](const testing::TestParamInfo<PressCase>& info) {
                           // GoogleTest takes only letters, digits and underscores here, and each
                           // name must be unique.
                           return std::string(info.param.name);
                         });

TEST(HostKeys, FullScreenAndSoundStayWithTheHost) {
  EXPECT_EQ(HostKeyFor(0x44, 0), HostKey::kFullScreen);  // F11
  // Alt makes either Enter key a full-screen key, the main one (0x28) and the keypad's (0x58); Alt
  // with A stays with the program.
  EXPECT_EQ(HostKeyFor(0x28, kModAlt), HostKey::kFullScreen);
  EXPECT_EQ(HostKeyFor(0x58, kModAlt), HostKey::kFullScreen);
  EXPECT_EQ(HostKeyFor(0x45, 0), HostKey::kSound);  // F12
  EXPECT_EQ(HostKeyFor(0x04, kModAlt), HostKey::kNone);
}

TEST(TypedText, TakesThePressScanCodeAndOnlyWhatThePcCanType) {
  Key key;
  // A scan code from the press is kept, so this 7 stays the keypad's. With -1 the code is looked
  // up from the character, and 'A' gives 0x1E, the scan code of the A key.
  ASSERT_TRUE(KeyForTyped('7', 0x47, &key));  // the keypad's 7
  EXPECT_EQ(key.code, '7');
  EXPECT_EQ(key.scan, 0x47);
  ASSERT_TRUE(KeyForTyped('A', -1, &key));
  EXPECT_EQ(key.code, 'A');
  EXPECT_EQ(key.scan, 0x1E);
  ASSERT_TRUE(KeyForTyped('~', -1, &key));
  EXPECT_EQ(key.scan, 0x29);
  EXPECT_FALSE(KeyForTyped('\x01', -1, &key));
  EXPECT_FALSE(KeyForTyped('\x7f', -1, &key));
  EXPECT_FALSE(KeyForTyped(static_cast<char>(0xC3), -1, &key));  // a UTF-8 lead byte
}

// Shifted characters lead to the key that carries them, so '1' and '!' both give 0x1E. Character
// 127 is Delete and '\b' is Backspace, and 0 means that no key types the character.
TEST(UsageForUsChar, FindsTheKeyThatTypesIt) {
  const struct {
    char c;
    int usage;
  } cases[] = {{'a', 0x04},  {'A', 0x04}, {'z', 0x1D},  {'1', 0x1E},  {'!', 0x1E}, {'0', 0x27},
               {'\r', 0x28}, {27, 0x29},  {'\b', 0x2A}, {'\t', 0x2B}, {' ', 0x2C}, {'<', 0x36},
               {'|', 0x31},  {'?', 0x38}, {127, 0x4C},  {'\x01', 0},  {0, 0}};
  // The character is printed as a number on failure, since several of the cases are control
  // characters.
  for (const auto& c : cases) EXPECT_EQ(UsageForUsChar(c.c), c.usage) << int(c.c);
}

}  // namespace
