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
// Sleeps until `deadline_us` of the core clock, an event or the next frame;
// UINT64_MAX sleeps until an event (or a stop signal) comes.
void WindowWaitUntil(uint64_t deadline_us);
bool WindowIsOpen();
// Shows a short note in the window's title for a while (nothing headless).
void WindowShowNote(const std::string& note, uint64_t for_us);
// The latest time by which a change of the picture made now is shown: the
// next frame. A busy delay may run ahead of the clock until then.
uint64_t WindowNextFrameMicros();
uint64_t WindowPresentCount();
uint64_t WindowLastPresentMicros();

}  // namespace vpc::core
