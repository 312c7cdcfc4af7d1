// The PC's keys for a host's key presses, whatever the host (an SDL window,
// a browser page). A press is named by its key's USB HID usage (keyboard
// page): SDL's scancodes are these usages, and a browser's KeyboardEvent.code
// maps onto them. The text a press types comes from the host; this gives it
// the PC's scan code.
#pragma once

#include "platform/keyboard.h"

namespace vpc::host {

// Modifiers held with a press.
enum : int { kModShift = 1, kModCtrl = 2, kModAlt = 4, kModNumLock = 8 };

// Keys the host keeps for itself: they never reach the PC.
enum class HostKey { kNone, kFullScreen, kSound };
HostKey HostKeyFor(int usage, int modifiers);  // F11 and Alt+Enter; F12

// No text the press may type is for the PC (a keypad key taken as an arrow
// must not also type its digit, should the host's NumLock state disagree).
constexpr int kSwallowText = -2;

struct Press {
  bool has_key = false;  // `key` goes into the buffer now
  Key key;
  // Scan code for the text the press types: that key's own, -1 for the
  // typed character's (a key the PC has not), or kSwallowText.
  int text_scan = -1;
};

// The PC's answer to a press: Enter, Esc, Backspace, Tab (Shift+Tab),
// arrows and the editing keys, F1-F10, the keypad without NumLock, and Ctrl
// with a letter give their codes at once; other keys give theirs with the
// text they type.
Press PressFor(int usage, int modifiers);

// The key a typed character gives, with the scan code of the press that
// typed it (`text_scan` from PressFor; -1 for the character's own).
bool KeyForTyped(char c, int text_scan, Key* key);

// The usage of the US key that types `c` (with or without Shift), or 0:
// for hosts whose key events name the character the layout puts on a key.
int UsageForUsChar(char c);

}  // namespace vpc::host
