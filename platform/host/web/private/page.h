// The page's side of the browser host (library_web.js): its events, its
// canvas, its clock. Only the browser host includes this.
#pragma once

#include <cstdint>

#include "platform/keyboard.h"

namespace vpc::web {

enum EventKind : int { kEventKey = 1, kEventMute = 2, kEventRedraw = 3 };

// A key press: `usage` is the key's USB HID usage (KeyboardEvent.code),
// `character` the printable ASCII character it typed, or 0.
struct PageEvent {
  int kind = 0;
  int usage = 0;
  int modifiers = 0;  // kModShift | kModCtrl | kModAlt
  int character = 0;
  int value = 0;  // kEventMute: 1 for sound off
};
enum : int { kModShift = 1, kModCtrl = 2, kModAlt = 4 };

bool NextEvent(PageEvent* event);
// The PC's key for a page key press; false for keys the PC has not.
bool KeyForPageKey(const PageEvent& event, Key* key);

void ShowPicture(const uint32_t* rgb, int width, int height);
bool PageMuted();

// Give the browser its turn: Sleep for `us` or until a page event comes,
// Yield only to let it handle what is due.
void Sleep(uint64_t us);
void Yield();

}  // namespace vpc::web
