// What a host gives the core of the virtual PC: a window (or page) that
// shows the picture, delivers keys and sleeps until something is due. The
// SDL window (sdl/) is one host; headless runs open none.
#pragma once

#include <cstdint>
#include <string>

namespace vpc::core {

bool WindowOpen(std::string* error);
void WindowClose();  // saves the window state
void WindowPump();   // events and, when due, a frame
// Sleeps until `deadline_us` of the core clock, an event or the next frame.
void WindowWaitUntil(uint64_t deadline_us);
bool WindowIsOpen();
uint64_t WindowPresentCount();
uint64_t WindowLastPresentMicros();

}  // namespace vpc::core
