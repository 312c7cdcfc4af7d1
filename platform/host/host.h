// What a host gives the core of the virtual PC. The SDL window (sdl/) is
// one host, the browser's page (web/) another; headless runs open no
// window. A host supplies all of this:
//   - the window below: showing the picture, keys and clicks, sleeping
//     until something is due (sdl/window.cpp, web/window_web.cpp);
//   - the audio output of audio.h (sdl/audio_sdl.cpp, web/audio_web.cpp);
//   - the synthesizer of voice.h (sdl/voice_espeak.cpp, web/voice_web.cpp);
//   - a shot's picture, core::WriteShotPng of core/core.h (core/shot_png.cpp
//     with libpng on the desktop, web/pictures_web.cpp on the page);
//   - starting a printer command, printer/command.h (printer/command.cpp on
//     the desktop, web/commands_web.cpp, which starts none);
//   - the rendered page, printer/page.h's renderer (printer/page_cairo.cpp
//     as a module on the desktop, web/pictures_web.cpp on the page).
// platform/CMakeLists.txt says which files each host leaves out.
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
