// The window's keys: an SDL key event becomes a press (USB HID usage and
// modifiers) for the PC's key table, and its text input the typed character.
#include "platform/core/core.h"
#include "platform/core/layers.h"
#include "platform/host/keys.h"
#include "platform/host/sdl/private/window.h"

namespace vpc::sdl {

namespace {

// Scan code for the text the last press is to type (host::Press::text_scan).
int g_text_scan = -1;

// The usage of the key as the layout names it, so that Ctrl with a letter,
// Escape or Enter follow the user's layout and remappings: SDL names keys
// that type no character by their usage, and others by that character. The
// keypad is known by its place.
int UsageOf(const SDL_Keysym& keysym) {
  if (keysym.scancode >= SDL_SCANCODE_KP_1 && keysym.scancode <= SDL_SCANCODE_KP_PERIOD) {
    return keysym.scancode;
  }
  if (keysym.sym & SDLK_SCANCODE_MASK) return keysym.sym & ~SDLK_SCANCODE_MASK;
  if (keysym.sym > 0 && keysym.sym < 128)
    return host::UsageForUsChar(static_cast<char>(keysym.sym));
  return 0;
}

int ModifiersOf(const SDL_Keysym& keysym) {
  return ((keysym.mod & KMOD_SHIFT) ? host::kModShift : 0) |
         ((keysym.mod & KMOD_CTRL) ? host::kModCtrl : 0) |
         ((keysym.mod & KMOD_ALT) ? host::kModAlt : 0) |
         ((keysym.mod & KMOD_NUM) ? host::kModNumLock : 0);
}

}  // namespace

void KeysReset() {
  g_text_scan = -1;
}

void OnKeyDown(const SDL_KeyboardEvent& event) {
  int usage = UsageOf(event.keysym);
  int modifiers = ModifiersOf(event.keysym);
  switch (host::HostKeyFor(usage, modifiers)) {
    case host::HostKey::kFullScreen:
      if (!event.repeat) ToggleFullScreen();
      return;
    case host::HostKey::kSound:
      if (!event.repeat) {
        internal::SetSoundEnabled(!internal::SoundEnabled());
        UpdateTitle();
      }
      return;
    case host::HostKey::kNone:
      break;
  }
  host::Press press = host::PressFor(usage, modifiers);
  if (press.has_key) core::PushKey(press.key, false);
  g_text_scan = press.text_scan;
}

void OnTextInput(const char* text) {
  if (g_text_scan == host::kSwallowText) {
    g_text_scan = -1;
    return;
  }
  // The press's scan code goes with a single character only (not with a
  // composed string).
  int scan = text[0] != '\0' && text[1] == '\0' ? g_text_scan : -1;
  for (const char* c = text; *c; ++c) {
    Key key;
    if (host::KeyForTyped(*c, scan, &key)) core::PushKey(key, false);
  }
  g_text_scan = -1;
}

}  // namespace vpc::sdl
