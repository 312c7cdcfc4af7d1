// The BIOS keyboard buffer, the PC's key codes, and the arrow-key
// notification. Key-script keys enter the buffer here when the program looks;
// the pointer's clicks share the buffer with the keys.
#include "platform/keyboard.h"

#include <cctype>
#include <string>

#include "platform/core/core.h"
#include "platform/core/layers.h"
#include "platform/machine.h"
#include "platform/pointer.h"
#include "platform/speaker.h"
#include "platform/stats/stats.h"
#include "platform/testing.h"

namespace vpc {

namespace {

// A separate count tells a full ring from an empty one, so all 15 slots can hold a key.
constexpr int kBufferKeys = 15;

struct BufferedKey {
  Key key;
  bool from_script = false;
};

// The oldest key is at g_head and g_count keys follow it, wrapping round: with head 13 and count 4
// they lie in slots 13, 14, 0 and 1.
BufferedKey g_buffer[kBufferKeys];
int g_head = 0;
int g_count = 0;
KeyHandler g_notify[256] = {};
// While a handler runs, a keyboard look made inside it starts no other handler; keys with one then
// stay in the buffer as ordinary keys.
bool g_in_notification = false;
bool g_beeping = false;
// PushKey only asks for the beep here; several dropped keys before it sounds give one beep.
bool g_beep_wanted = false;
// Once set, it stays so until KeyboardReset.
bool g_pointer_in_use = false;

struct CharKey {
  char plain;
  char shifted;
  uint8_t scan;
};

// The main keys of a US keyboard: what each gives without and with Shift.
constexpr CharKey kCharKeys[] = {
    {'1', '!', 0x02},  {'2', '@', 0x03}, {'3', '#', 0x04},  {'4', '$', 0x05},
    {'5', '%', 0x06},  {'6', '^', 0x07}, {'7', '&', 0x08},  {'8', '*', 0x09},
    {'9', '(', 0x0A},  {'0', ')', 0x0B}, {'-', '_', 0x0C},  {'=', '+', 0x0D},
    {'q', 'Q', 0x10},  {'w', 'W', 0x11}, {'e', 'E', 0x12},  {'r', 'R', 0x13},
    {'t', 'T', 0x14},  {'y', 'Y', 0x15}, {'u', 'U', 0x16},  {'i', 'I', 0x17},
    {'o', 'O', 0x18},  {'p', 'P', 0x19}, {'[', '{', 0x1A},  {']', '}', 0x1B},
    {'a', 'A', 0x1E},  {'s', 'S', 0x1F}, {'d', 'D', 0x20},  {'f', 'F', 0x21},
    {'g', 'G', 0x22},  {'h', 'H', 0x23}, {'j', 'J', 0x24},  {'k', 'K', 0x25},
    {'l', 'L', 0x26},  {';', ':', 0x27}, {'\'', '"', 0x28}, {'`', '~', 0x29},
    {'\\', '|', 0x2B}, {'z', 'Z', 0x2C}, {'x', 'X', 0x2D},  {'c', 'C', 0x2E},
    {'v', 'V', 0x2F},  {'b', 'B', 0x30}, {'n', 'N', 0x31},  {'m', 'M', 0x32},
    {',', '<', 0x33},  {'.', '>', 0x34}, {'/', '?', 0x35},  {' ', ' ', kScanSpace},
};

struct NamedKey {
  const char* name;
  Key key;
};

// The names must be in lower case, since KeyForName lowers only the name it is given.
constexpr NamedKey kNamedKeys[] = {
    {"enter", {13, kScanEnter}},
    {"esc", {27, kScanEsc}},
    {"space", {32, kScanSpace}},
    {"tab", {9, kScanTab}},
    {"backspace", {8, kScanBackspace}},
    {"up", {0, kScanUp}},
    {"down", {0, kScanDown}},
    {"left", {0, kScanLeft}},
    {"right", {0, kScanRight}},
    {"home", {0, kScanHome}},
    {"end", {0, kScanEnd}},
    {"pgup", {0, kScanPgUp}},
    {"pgdn", {0, kScanPgDn}},
    {"ins", {0, kScanIns}},
    {"del", {0, kScanDel}},
};

bool Notified(const Key& key) {
  return key.code == 0 && g_notify[key.scan] != nullptr;
}

// The caller must know that the buffer is not empty. Telling the script matters: until then it
// feeds no further key, and its next wait counts from this moment.
BufferedKey Pop() {
  BufferedKey taken = g_buffer[g_head];
  g_head = (g_head + 1) % kBufferKeys;
  --g_count;
  if (taken.from_script) core::ScriptKeyTaken();
  return taken;
}

// A keyboard look: feeds the key script, runs notifications at the buffer
// head, and tells whether a key is waiting for the program.
bool Look(Key* head) {
  core::Pump();
  for (;;) {
    bool pushed = false;
    if (core::ScriptActive()) core::ScriptFeed(g_count == 0, &pushed);
    if (g_count > 0 && !g_in_notification && Notified(g_buffer[g_head].key)) {
      // The key leaves the buffer before its handler runs, so a look inside the handler does not
      // find it again.
      KeyHandler handler = g_notify[Pop().key.scan];
      g_in_notification = true;
      handler();
      g_in_notification = false;
      continue;
    }
    // After a push, one more round runs the key's handler if it has one; otherwise the script
    // holds back while its key is in the buffer, and the loop ends.
    if (!pushed) break;
  }
  if (g_count > 0) {
    if (head) *head = g_buffer[g_head].key;
    return true;
  }
  // ScriptUsedUp is also true without a script, so a headless program then ends at its first look
  // that finds no key.
  if (Headless() && core::ScriptUsedUp()) core::Fail(3, "key script ended");
  return false;
}

}  // namespace

bool KeyWaiting(Key* key) {
  Key head;
  if (!Look(&head)) return false;
  if (key) *key = head;
  return true;
}

bool TryReadKey(Key* key) {
  if (!Look(nullptr)) return false;
  Key taken = Pop().key;
  if (key) *key = taken;
  return true;
}

Key ReadKey() {
  Key key;
  while (!TryReadKey(&key)) HaltForKey();
  return key;
}

// Works without Look, so no handler runs and an ended script does not end the program. Typed keys
// that are not wanted are thrown away on the way to a wanted one.
bool TakeKeyIf(bool (*wanted)(const Key&), Key* key) {
  core::Pump();
  while (g_count > 0 && !g_buffer[g_head].from_script) {
    const Key typed = Pop().key;
    if (wanted(typed)) {
      *key = typed;
      return true;
    }
  }
  // A script key at the head stays there for an ordinary read.
  if (g_count > 0 || !core::ScriptActive()) return false;
  return core::ScriptTakeKeyIf(wanted, key);
}

void DropTypeAhead() {
  core::Pump();  // keys the window has seen by now are type-ahead too
  int kept = 0;
  for (int i = 0; i < g_count; ++i) {
    const BufferedKey& key = g_buffer[(g_head + i) % kBufferKeys];
    // Packs the script's keys towards the head; kept never passes i, so no unread key is
    // overwritten. With head 14 and typed, script, typed, the script key moves from slot 0 to 14
    // and the count becomes 1. Dropping it would leave the script waiting for it to be taken.
    if (key.from_script) g_buffer[(g_head + kept++) % kBufferKeys] = key;
  }
  g_count = kept;
}

void SetKeyNotification(uint8_t scan, KeyHandler handler) {
  g_notify[scan] = handler;
}

bool PointerInUse() {
  return g_pointer_in_use;
}

namespace core {

void KeyboardReset() {
  g_head = 0;
  g_count = 0;
  for (KeyHandler& handler : g_notify) handler = nullptr;
  g_in_notification = false;
  g_beeping = false;
  g_beep_wanted = false;
  g_pointer_in_use = false;
}

bool PushKey(Key key, bool from_script) {
  internal::SpeechCutByInput();               // the child need not wait for the voice
  if (IsClick(key)) g_pointer_in_use = true;  // even when the buffer is full
  if (g_count == kBufferKeys) {
    if (!g_beeping) g_beep_wanted = true;
    return false;
  }
  g_buffer[(g_head + g_count) % kBufferKeys] = {key, from_script};
  ++g_count;
  stats::OnKeyEvent();
  return true;
}

void BeepIfBufferOverflowed() {
  if (!g_beep_wanted || g_beeping) return;
  // Both flags change before the sound starts, so a call from within Beep returns at once.
  g_beep_wanted = false;
  g_beeping = true;
  Beep();
  g_beeping = false;
}

bool PushClick(int x, int y) {
  // Checked before the narrowing to 16 bits, so a far-off coordinate cannot wrap into the picture.
  if (x < 0 || y < 0 || x >= kPointerWidth || y >= kPointerHeight) return false;
  Key click;
  click.scan = kScanClick;
  click.x = static_cast<int16_t>(x);
  click.y = static_cast<int16_t>(y);
  return PushKey(click, false);
}

void SetPointerInUse() {
  g_pointer_in_use = true;
}

// Both characters of a key share its scan code: 'a' and 'A' give 0x1E with their own character
// codes. *key is untouched on failure.
bool KeyForChar(char c, Key* key) {
  for (const CharKey& k : kCharKeys) {
    if (c == k.plain || c == k.shifted) {
      *key = {static_cast<uint8_t>(c), k.scan};
      return true;
    }
  }
  if (c == '\t') return KeyForName("tab", key);
  return false;
}

bool KeyForName(std::string_view name, Key* key) {
  std::string lower;
  for (char c : name)
    lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  for (const NamedKey& k : kNamedKeys) {
    if (lower == k.name) {
      *key = k.key;
      return true;
    }
  }
  if (lower.size() >= 2 && lower[0] == 'f') {
    std::string digits = lower.substr(1);
    // Comparing whole strings refuses "f", "f01" and "f11", and leaves std::stoi only valid
    // numbers; "F10" gives kScanF1 + 9.
    if (digits == "1" || digits == "2" || digits == "3" || digits == "4" || digits == "5" ||
        digits == "6" || digits == "7" || digits == "8" || digits == "9" || digits == "10") {
      *key = {0, static_cast<uint8_t>(kScanF1 + std::stoi(digits) - 1)};
      return true;
    }
  }
  return false;
}

}  // namespace core

namespace internal {
bool PushRealKey(Key key) {
  return core::PushKey(key, false);
}
}  // namespace internal

}  // namespace vpc
