// The PC's keys by USB HID usage: one table for every host.
#include "platform/host/keys.h"

#include "platform/core/core.h"

namespace vpc::host {

namespace {

// A key press, named by its USB usage, is turned into the code and scan code a PC program would
// read. PressFor either gives the whole key at once or only a scan code, which KeyForTyped later
// joins to the character the host reports as text. HostKeyFor picks out the keys meant for the
// host itself; PressFor does not look at Alt, so it still gives Enter for Alt+Enter.
// UsageForUsChar goes the other way, from a character to a key. All but HostKeyFor rely on the one
// constant table or the core's character look-up, and nothing is remembered between calls.
enum class Kind : uint8_t {
  kTyped,     // gives its scan code to the text it types
  kCode,      // gives `key` by itself (Enter, Esc, Backspace, Tab)
  kExtended,  // gives {0, scan}: arrows, editing keys, F1-F10
  kKeypad,    // {0, scan} without NumLock (the 5: nothing); its digit with it
};

// For typed, extended and keypad keys the code is 0; only the kCode entries carry a character of
// their own.
struct UsageKey {
  uint8_t usage;
  Key key;
  Kind kind;
};

constexpr uint8_t kUsageA = 0x04, kUsageZ = 0x1D;
constexpr uint8_t kUsageEnter = 0x28, kUsageTab = 0x2B, kUsageDelete = 0x4C;
// F11 and F12 are named for HostKeyFor alone. They have no entry in the table, so PressFor gives
// an empty Press for them.
constexpr uint8_t kUsageF11 = 0x44, kUsageF12 = 0x45, kUsageKeypadEnter = 0x58;
constexpr uint8_t kScanKeypad5 = 0x4C;

// Order matters where entries share a code or scan code, because UsageForUsChar takes the first
// match: 13 finds the main Enter before the keypad's, and scan code 0x2B finds usage 0x31 before
// 0x32.
constexpr UsageKey kKeys[] = {
    // Letters a-z (usages in alphabetical order, scan codes by place).
    {0x04, {0, 0x1E}, Kind::kTyped},
    {0x05, {0, 0x30}, Kind::kTyped},
    {0x06, {0, 0x2E}, Kind::kTyped},
    {0x07, {0, 0x20}, Kind::kTyped},
    {0x08, {0, 0x12}, Kind::kTyped},
    {0x09, {0, 0x21}, Kind::kTyped},
    {0x0A, {0, 0x22}, Kind::kTyped},
    {0x0B, {0, 0x23}, Kind::kTyped},
    {0x0C, {0, 0x17}, Kind::kTyped},
    {0x0D, {0, 0x24}, Kind::kTyped},
    {0x0E, {0, 0x25}, Kind::kTyped},
    {0x0F, {0, 0x26}, Kind::kTyped},
    {0x10, {0, 0x32}, Kind::kTyped},
    {0x11, {0, 0x31}, Kind::kTyped},
    {0x12, {0, 0x18}, Kind::kTyped},
    {0x13, {0, 0x19}, Kind::kTyped},
    {0x14, {0, 0x10}, Kind::kTyped},
    {0x15, {0, 0x13}, Kind::kTyped},
    {0x16, {0, 0x1F}, Kind::kTyped},
    {0x17, {0, 0x14}, Kind::kTyped},
    {0x18, {0, 0x16}, Kind::kTyped},
    {0x19, {0, 0x2F}, Kind::kTyped},
    {0x1A, {0, 0x11}, Kind::kTyped},
    {0x1B, {0, 0x2D}, Kind::kTyped},
    {0x1C, {0, 0x15}, Kind::kTyped},
    {0x1D, {0, 0x2C}, Kind::kTyped},
    // 1-9 and 0.
    {0x1E, {0, 0x02}, Kind::kTyped},
    {0x1F, {0, 0x03}, Kind::kTyped},
    {0x20, {0, 0x04}, Kind::kTyped},
    {0x21, {0, 0x05}, Kind::kTyped},
    {0x22, {0, 0x06}, Kind::kTyped},
    {0x23, {0, 0x07}, Kind::kTyped},
    {0x24, {0, 0x08}, Kind::kTyped},
    {0x25, {0, 0x09}, Kind::kTyped},
    {0x26, {0, 0x0A}, Kind::kTyped},
    {0x27, {0, 0x0B}, Kind::kTyped},
    {kUsageEnter, {13, kScanEnter}, Kind::kCode},
    {0x29, {27, kScanEsc}, Kind::kCode},
    {0x2A, {8, kScanBackspace}, Kind::kCode},
    {kUsageTab, {9, kScanTab}, Kind::kCode},
    {0x2C, {0, kScanSpace}, Kind::kTyped},
    {0x2D, {0, 0x0C}, Kind::kTyped},  // - _
    {0x2E, {0, 0x0D}, Kind::kTyped},  // = +
    {0x2F, {0, 0x1A}, Kind::kTyped},  // [ {
    {0x30, {0, 0x1B}, Kind::kTyped},  // ] }
    {0x31, {0, 0x2B}, Kind::kTyped},  // \ |
    {0x32, {0, 0x2B}, Kind::kTyped},  // the key beside Enter on ISO keyboards
    {0x33, {0, 0x27}, Kind::kTyped},  // ; :
    {0x34, {0, 0x28}, Kind::kTyped},  // ' "
    {0x35, {0, 0x29}, Kind::kTyped},  // ` ~
    {0x36, {0, 0x33}, Kind::kTyped},  // , <
    {0x37, {0, 0x34}, Kind::kTyped},  // . >
    {0x38, {0, 0x35}, Kind::kTyped},  // / ?
    // F1-F10.
    {0x3A, {0, 0x3B}, Kind::kExtended},
    {0x3B, {0, 0x3C}, Kind::kExtended},
    {0x3C, {0, 0x3D}, Kind::kExtended},
    {0x3D, {0, 0x3E}, Kind::kExtended},
    {0x3E, {0, 0x3F}, Kind::kExtended},
    {0x3F, {0, 0x40}, Kind::kExtended},
    {0x40, {0, 0x41}, Kind::kExtended},
    {0x41, {0, 0x42}, Kind::kExtended},
    {0x42, {0, 0x43}, Kind::kExtended},
    {0x43, {0, 0x44}, Kind::kExtended},
    {0x49, {0, kScanIns}, Kind::kExtended},
    {0x4A, {0, kScanHome}, Kind::kExtended},
    {0x4B, {0, kScanPgUp}, Kind::kExtended},
    {kUsageDelete, {0, kScanDel}, Kind::kExtended},
    {0x4D, {0, kScanEnd}, Kind::kExtended},
    {0x4E, {0, kScanPgDn}, Kind::kExtended},
    {0x4F, {0, kScanRight}, Kind::kExtended},
    {0x50, {0, kScanLeft}, Kind::kExtended},
    {0x51, {0, kScanDown}, Kind::kExtended},
    {0x52, {0, kScanUp}, Kind::kExtended},
    {kUsageKeypadEnter, {13, kScanEnter}, Kind::kCode},
    // Keypad 1-9, 0 and the point.
    {0x59, {0, kScanEnd}, Kind::kKeypad},
    {0x5A, {0, kScanDown}, Kind::kKeypad},
    {0x5B, {0, kScanPgDn}, Kind::kKeypad},
    {0x5C, {0, kScanLeft}, Kind::kKeypad},
    {0x5D, {0, kScanKeypad5}, Kind::kKeypad},
    {0x5E, {0, kScanRight}, Kind::kKeypad},
    {0x5F, {0, kScanHome}, Kind::kKeypad},
    {0x60, {0, kScanUp}, Kind::kKeypad},
    {0x61, {0, kScanPgUp}, Kind::kKeypad},
    {0x62, {0, kScanIns}, Kind::kKeypad},
    {0x63, {0, kScanDel}, Kind::kKeypad},
    {0x64, {0, 0x56}, Kind::kTyped},  // the key left of Z on ISO keyboards
};

// The usage is compared as a full int, so a number above 255 finds nothing instead of wrapping
// round to another key.
const UsageKey* Find(int usage) {
  for (const UsageKey& k : kKeys) {
    if (k.usage == usage) return &k;
  }
  return nullptr;
}

bool IsLetter(int usage) {
  return usage >= kUsageA && usage <= kUsageZ;
}

}  // namespace

HostKey HostKeyFor(int usage, int modifiers) {
  if (usage == kUsageF11) return HostKey::kFullScreen;
  if ((usage == kUsageEnter || usage == kUsageKeypadEnter) && (modifiers & kModAlt)) {
    return HostKey::kFullScreen;
  }
  if (usage == kUsageF12) return HostKey::kSound;
  return HostKey::kNone;
}

// The last value of a Press is the scan code for text still to come, or -1 when a key is given and
// no text is expected. A usage outside the table gives an empty Press.
Press PressFor(int usage, int modifiers) {
  const UsageKey* k = Find(usage);
  if (!k) return {};
  switch (k->kind) {
    case Kind::kCode:
      // Shift+Tab is told from Tab by its code of 0, with the scan code unchanged. It has to be
      // caught before the general return, which would give 9.
      if (usage == kUsageTab && (modifiers & kModShift)) return {true, {0, kScanTab}, -1};
      return {true, k->key, -1};
    case Kind::kExtended:
      return {true, k->key, -1};
    case Kind::kKeypad:
      // With NumLock on, the digit arrives as text and this only supplies its scan code: keypad 7
      // types '7' with the scan code of Home.
      if (modifiers & kModNumLock) return {false, {}, k->key.scan};
      // The 5 has no cursor movement to give, so no key is reported, only its scan code.
      if (k->key.scan == kScanKeypad5) return {false, {}, kScanKeypad5};
      return {true, k->key, kSwallowText};
    case Kind::kTyped:
      break;
  }
  // Ctrl with a letter gives the control character, as on a PC.
  if ((modifiers & kModCtrl) && IsLetter(usage)) {
    // Usages run in alphabetical order, so A to Z give 1 to 26: Ctrl+C is 0x06 - 0x04 + 1 = 3,
    // with scan code 0x2E.
    return {true, {static_cast<uint8_t>(usage - kUsageA + 1), k->key.scan}, -1};
  }
  // The character is left to the host's keyboard layout; only the place of the key is known here.
  return {false, {}, k->key.scan};
}

bool KeyForTyped(char c, int text_scan, Key* key) {
  // Bytes from 128 up are refused whether char is signed or not: they are either negative or above
  // 126.
  if (c < 32 || c > 126) return false;  // only what the PC's keys can type
  if (!core::KeyForChar(c, key)) return false;
  // The pressed key's place wins over the one looked up for the character. On a French layout the
  // key at usage 0x14 types 'a', which then carries scan code 0x10. A negative text_scan keeps the
  // looked-up one.
  if (text_scan >= 0) key->scan = static_cast<uint8_t>(text_scan);
  return true;
}

// Returns 0 when no key types the character. The result does not say whether Shift is needed, so a
// caller has to work that out itself.
int UsageForUsChar(char c) {
  for (const UsageKey& k : kKeys) {
    // The kind is tested as well as the code, since the other entries have code 0 and would match
    // a NUL character.
    if (k.kind == Kind::kCode && k.key.code == c) return k.usage;  // Enter, Esc, Backspace, Tab
  }
  // The table's Delete entry is extended and has code 0, so neither loop could find it.
  if (c == 127) return kUsageDelete;
  Key typed;
  if (!core::KeyForChar(c, &typed)) return 0;
  for (const UsageKey& k : kKeys) {
    // Matching by scan code lets characters on one key share a usage: 'a' and 'A' both have 0x1E
    // and give 0x04.
    if (k.kind == Kind::kTyped && k.key.scan == typed.scan) return k.usage;
  }
  return 0;
}

}  // namespace vpc::host
