// The page's side of the browser host (library_web.js): its events, its
// canvas, its clock. Only the browser host includes this.
#pragma once

#include <cstdint>
#include <string>

namespace vpc::web {

enum EventKind : int { kEventKey = 1, kEventMute = 2, kEventRedraw = 3, kEventClick = 4 };

// A key press: `usage` is the key's USB HID usage (KeyboardEvent.code),
// `character` the printable ASCII character its KeyboardEvent.key names,
// or 0.
struct PageEvent {
  int kind = 0;
  int usage = 0;
  int modifiers = 0;  // host::kModShift and the others
  int character = 0;
  int value = 0;     // kEventMute: 1 for sound off
  int x = 0, y = 0;  // kEventClick: the picture's pixel
};
constexpr int kUsageKeypadFirst = 0x54, kUsageKeypadLast = 0x63;

bool NextEvent(PageEvent* event);
// Puts the PC's keys for a page key press into the buffer (the shared key
// table, as the desktop's window does); returns how many.
int PushPageKey(const PageEvent& event);

void ShowPicture(const uint32_t* rgb, int width, int height);
bool PageMuted();
// A touch screen, or a page whose player has clicked in a program before.
bool PagePointerInUse();

// Give the browser its turn: Sleep for `us` or until a page event comes,
// Yield only to let it handle what is due.
void Sleep(uint64_t us);
void Yield();

// A short note on the page beside the screen, for a while.
void ShowNote(const std::string& note, uint64_t for_us);

}  // namespace vpc::web
