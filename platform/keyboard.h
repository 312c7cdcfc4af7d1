// The keyboard, as the BIOS keyboard services give it: a buffer of 15
// (character code, scan code) pairs with the PC's codes for every key.
#pragma once

#include <cstdint>

namespace vpc {

struct Key {
  uint8_t code = 0;  // character code; 0 for extended keys (arrows, F-keys)
  uint8_t scan = 0;  // the PC scan code
  // A click (scan kScanClick, platform/pointer.h): where it was made, in the
  // picture's pixels. 0 for every key.
  int16_t x = 0;
  int16_t y = 0;
};

// Scan codes the programs test for.
enum : uint8_t {
  kScanEsc = 0x01,
  kScanBackspace = 0x0E,
  kScanTab = 0x0F,
  kScanEnter = 0x1C,
  kScanSpace = 0x39,
  kScanF1 = 0x3B,  // F1-F10 are 0x3B-0x44
  kScanHome = 0x47,
  kScanUp = 0x48,
  kScanPgUp = 0x49,
  kScanLeft = 0x4B,
  kScanRight = 0x4D,
  kScanEnd = 0x4F,
  kScanDown = 0x50,
  kScanPgDn = 0x51,
  kScanIns = 0x52,
  kScanDel = 0x53,
  kScanClick = 0xF0,  // no key's: a click of the pointer (platform/pointer.h)
};

// BIOS function 01h: is a key waiting? Fills *key without taking it.
// Never blocks; polling loops call Halt() between polls.
bool KeyWaiting(Key* key = nullptr);

// BIOS function 00h: takes the next key, halting until one comes.
Key ReadKey();

// Takes a key if one is waiting, without waiting (false if none).
bool TryReadKey(Key* key);

// For a show that a key may cut short, between its steps: takes the next
// key when `wanted` says yes, whether typed or the key script's next key
// once its waits have passed (the script's shots before it are written
// first). Typed keys that are not wanted are type-ahead and dropped, as the
// next prompt would. Anything else of the script stays untouched, not even
// fed to the buffer: a run whose script has no such key goes exactly as if
// nothing had looked.
bool TakeKeyIf(bool (*wanted)(const Key&), Key* key);

// A prompt's start: keys from the real keyboard that are waiting (typed
// before the prompt was shown, meant for what came before) are dropped, so
// that they land in no name or choice. Key-script keys stay: they only come
// when the program asks for one.
void DropTypeAhead();

// Arrow-key notification: while a handler is set for a scan code, that
// extended key never reaches the buffer's readers; the handler runs to
// completion at the program's next keyboard poll, once per press and per
// key repeat. nullptr turns the notification off.
using KeyHandler = void (*)();
void SetKeyNotification(uint8_t scan, KeyHandler handler);

}  // namespace vpc
