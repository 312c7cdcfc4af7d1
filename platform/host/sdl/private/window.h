// What the parts of the SDL window share: the window itself, its saved
// state, the picture in it, and the keys from it. Only sdl/ includes this.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

namespace vpc::sdl {

extern SDL_Window* g_window;  // nullptr while none is open

// --- user_folders.cpp ----------------------------------------------------
// $<xdg_variable> when it is an absolute path, else $HOME/<home_fallback>;
// "" when neither is set.
std::string UserFolder(const char* xdg_variable, const char* home_fallback);
// Makes every folder on the way to the last '/' of `path`.
bool MakeFolders(const std::string& path);

// --- window_state.cpp ----------------------------------------------------
struct WindowState {
  int x = 0, y = 0, width = 0, height = 0;
  bool placed = false;
  bool fullscreen = false;
  bool sound = true;
  bool pointer = false;  // the last program's player used the pointer
};
extern WindowState g_windowed;  // size and place while not full screen
constexpr int kMinWidth = 320;
constexpr int kMinHeight = 240;
// The state the last program left, or an unplaced one. A state path that
// holds something else than a regular file is said so once, and neither
// read nor replaced.
WindowState LoadState();
void SaveState();
// The window's size, and the place of its frame, while it is not full screen.
void KeepWindowedPlace(WindowState* state);
// A saved size larger than the display it was on (saved on a larger one, or
// made up) is cut to that display's usable part.
void FitToDisplay(WindowState* state);
// A saved place is used only if the window would still lie on a display.
bool OnSomeDisplay(int x, int y, int width, int height);

// --- compose_cache.cpp ---------------------------------------------------
void UseComposeCache();

// --- picture.cpp ---------------------------------------------------------
void PictureReset();  // for a new window: nothing drawn yet
// The picture's place in a drawing surface of out_width x out_height pixels.
SDL_Rect PictureRect(int out_width, int out_height);
void PictureRedrawAll();
bool PictureChanged();
void Present();
uint64_t FrameStartMicros();  // when the last frame was begun
uint64_t PresentCount();
uint64_t LastPresentMicros();

// --- keys_sdl.cpp --------------------------------------------------------
void KeysReset();
void OnKeyDown(const SDL_KeyboardEvent& event);
void OnTextInput(const char* text);

// --- pointer_sdl.cpp -----------------------------------------------------
void PointerReset();  // for a new window: the system's pointer shows
void OnMouseMoved();
void OnMouseButton(const SDL_MouseButtonEvent& event);  // a press
void OnFingerDown(const SDL_TouchFingerEvent& event);
// At a key press: the system's pointer hides once the mouse has rested for
// two seconds.
void OnKeyForPointer();

// --- full_screen.cpp -----------------------------------------------------
// For a new window, created full screen or not.
void FullScreenOpened(bool full_screen);
bool IsFullScreen();
void SetFullScreen(bool on);
void ToggleFullScreen();  // F11

// --- window_manager.cpp --------------------------------------------------
// False when nothing manages the window's display (no title bars, no full
// screen on request).
bool WindowManagerRunning();

// --- event_wait.cpp ------------------------------------------------------
void EventWaitReset();  // for a new window
// True when input may be waiting (queued, or on the connection): look at
// the events only then.
bool InputWaiting();
// Sleeps up to `wait_us` or until input comes; true when input may be
// waiting.
bool WaitForInput(uint64_t wait_us);

// --- display.cpp ---------------------------------------------------------
// SDL's video on a real display; false and *error (one line) without one.
bool InitVideo(std::string* error);

// --- window_icon.cpp -----------------------------------------------------
void SetWindowIcon();

// --- window.cpp ----------------------------------------------------------
void UpdateTitle();

}  // namespace vpc::sdl
