// Key codes, the 15-key buffer, and the arrow-key notification.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/core.h"
#include "platform/core/tests/platform_test_util.h"
#include "platform/keyboard.h"

namespace {

using KeyboardTest = vpc_test::Core;

// Extended keys such as the arrows have code 0 and are told apart by their scan code alone.
struct CodeCase {
  const char* typed;  // one character, or a key name
  uint8_t code;
  uint8_t scan;
};

TEST_F(KeyboardTest, KeysGiveThePcCodes) {
  const CodeCase cases[] = {
      {"a", 'a', 0x1E},  {"A", 'A', 0x1E},    {"z", 'z', 0x2C},       {"Q", 'Q', 0x10},
      {"1", '1', 0x02},  {"0", '0', 0x0B},    {"!", '!', 0x02},       {"<", '<', 0x33},
      {" ", ' ', 0x39},  {"-", '-', 0x0C},    {"?", '?', 0x35},       {"Enter", 13, 0x1C},
      {"ESC", 27, 0x01}, {"space", 32, 0x39}, {"Backspace", 8, 0x0E}, {"tab", 9, 0x0F},
      {"Up", 0, 0x48},   {"Down", 0, 0x50},   {"Left", 0, 0x4B},      {"Right", 0, 0x4D},
      {"Home", 0, 0x47}, {"End", 0, 0x4F},    {"PgUp", 0, 0x49},      {"PgDn", 0, 0x51},
      {"Ins", 0, 0x52},  {"Del", 0, 0x53},    {"F1", 0, 0x3B},        {"f10", 0, 0x44},
  };
  for (const CodeCase& c : cases) {
    std::string typed = c.typed;
    vpc::Key key;
    // A single character and a name take different routes to the same key: " " goes through
    // KeyForChar and "space" through KeyForName, and both must give 32 with scan 0x39. Names match
    // in any case, as "ESC" and "f10" show.
    bool known = typed.size() == 1 ? vpc::core::KeyForChar(typed[0], &key)
                                   : vpc::core::KeyForName(typed, &key);
    ASSERT_TRUE(known) << typed;
    EXPECT_EQ(key.code, c.code) << typed;
    EXPECT_EQ(key.scan, c.scan) << typed;
  }
  vpc::Key key;
  EXPECT_FALSE(vpc::core::KeyForName("F11", &key));
  EXPECT_FALSE(vpc::core::KeyForName("F0", &key));
  EXPECT_FALSE(vpc::core::KeyForChar('\x01', &key));
}

TEST_F(KeyboardTest, WaitingKeyIsShownWithoutBeingTaken) {
  vpc::core::PushKey({'x', 0x2D}, false);
  vpc::Key key;
  ASSERT_TRUE(vpc::KeyWaiting(&key));
  EXPECT_EQ(key.code, 'x');
  ASSERT_TRUE(vpc::KeyWaiting(&key));
  key = vpc::ReadKey();
  EXPECT_EQ(key.code, 'x');
  EXPECT_EQ(key.scan, 0x2D);
}

TEST_F(KeyboardTest, BufferKeepsFifteenKeysInOrderAndDropsTheRest) {
  for (int i = 0; i < 15; ++i) {
    EXPECT_TRUE(vpc::core::PushKey({static_cast<uint8_t>('a' + i), 0}, false)) << i;
  }
  // The sixteenth key is refused by the return value, and the fifteen before it stay as they were:
  // 'a' to 'o' come out below.
  EXPECT_FALSE(vpc::core::PushKey({'z', 0}, false));
  for (int i = 0; i < 15; ++i) {
    vpc::Key key;
    ASSERT_TRUE(vpc::TryReadKey(&key));
    EXPECT_EQ(key.code, 'a' + i);
  }
  // A full buffer refuses keys only until it is emptied, so this push has to succeed again.
  vpc::core::PushKey({'!', 0}, false);
  vpc::Key key;
  ASSERT_TRUE(vpc::TryReadKey(&key));
  EXPECT_EQ(key.code, '!');
}

// The handler is a plain function without arguments, so it can count only in a global. The count
// outlives a test, hence each test that uses it sets it to 0 first.
int g_up_calls = 0;
void OnUp() {
  ++g_up_calls;
}

TEST_F(KeyboardTest, NotifiedArrowRunsItsHandlerAtThePollAndNeverReachesTheReader) {
  g_up_calls = 0;
  vpc::SetKeyNotification(vpc::kScanUp, OnUp);
  vpc::core::PushKey({0, vpc::kScanUp}, false);
  vpc::core::PushKey({0, vpc::kScanUp}, false);
  vpc::core::PushKey({13, vpc::kScanEnter}, false);
  EXPECT_EQ(g_up_calls, 0);  // only a poll runs handlers
  vpc::Key key;
  // One poll works through both Up keys at the head of the buffer, calling the handler for each,
  // and then hands over the Enter behind them.
  ASSERT_TRUE(vpc::TryReadKey(&key));
  EXPECT_EQ(g_up_calls, 2);
  EXPECT_EQ(key.code, 13);

  // Other extended keys, and the same key once turned off, reach the reader.
  vpc::core::PushKey({0, vpc::kScanDown}, false);
  ASSERT_TRUE(vpc::TryReadKey(&key));
  EXPECT_EQ(key.scan, vpc::kScanDown);
  // A null handler turns the notification off, so the next Up is delivered like an ordinary key
  // and the count stays at 2.
  vpc::SetKeyNotification(vpc::kScanUp, nullptr);
  vpc::core::PushKey({0, vpc::kScanUp}, false);
  ASSERT_TRUE(vpc::TryReadKey(&key));
  EXPECT_EQ(key.scan, vpc::kScanUp);
  EXPECT_EQ(g_up_calls, 2);
}

TEST_F(KeyboardTest, NotificationWaitsForTheKeysBeforeIt) {
  g_up_calls = 0;
  vpc::SetKeyNotification(vpc::kScanUp, OnUp);
  vpc::core::PushKey({'a', 0x1E}, false);
  vpc::core::PushKey({0, vpc::kScanUp}, false);
  vpc::core::PushKey({'b', 0x30}, false);
  vpc::Key key;
  // The 'a' at the head holds the Up back. Only after 'a' is taken does the next look reach the
  // Up, run its handler and go on to show 'b'.
  ASSERT_TRUE(vpc::KeyWaiting(&key));
  EXPECT_EQ(g_up_calls, 0);
  ASSERT_TRUE(vpc::TryReadKey(&key));
  EXPECT_EQ(key.code, 'a');
  ASSERT_TRUE(vpc::KeyWaiting(&key));
  EXPECT_EQ(key.code, 'b');
  EXPECT_EQ(g_up_calls, 1);
}

TEST_F(KeyboardTest, HeadlessWithoutKeysEndsWithStatusThree) {
  // EXPECT_EXIT runs the call in a child process, so ending the program there leaves the test
  // alive, and it matches the text against the child's standard error.
  EXPECT_EXIT(vpc::KeyWaiting(), testing::ExitedWithCode(3), "key script ended");
}

}  // namespace
