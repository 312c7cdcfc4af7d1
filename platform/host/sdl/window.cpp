// The SDL window: the picture at 4:3, sharp, at the largest size that fits;
// keys into the BIOS buffer; frames at 60 Hz when something changed; the
// window's size, place and full-screen state kept for the next program.
#include <SDL.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/core/layers.h"
#include "platform/host/host.h"
#include "platform/machine.h"
#include "platform/stats/stats.h"
#include "platform/testing.h"
#include "platform/video.h"

namespace vpc::core {

namespace {

constexpr char kTitle[] = "Word Skills";
constexpr char kTitleSoundOff[] = "Word Skills (sound off)";
constexpr uint64_t kFrameMicros = 16667;     // 60 Hz
constexpr uint64_t kEventPollMicros = 1000;  // between event polls inside busy code
constexpr int kStartWidth = 960;
constexpr int kStartHeight = 720;
constexpr int kMinWidth = 320;
constexpr int kMinHeight = 240;
constexpr int kStatusClosed = 130;
constexpr uint32_t kCursorColour = 0xAAAAAA;

struct WindowState {
  int x = 0, y = 0, width = 0, height = 0;
  bool placed = false;
  bool fullscreen = false;
  bool sound = true;
};

SDL_Window* g_window = nullptr;
// Sized when the window opens: a headless run keeps its 1 MB.
std::vector<uint32_t> g_pixels;
// The picture as last drawn into the window: only what differs from it is
// scaled and sent again.
std::vector<uint32_t> g_drawn;
int g_drawn_width = 0;
std::vector<int> g_column_of;  // source column of each target column
uint8_t g_shown_memory[kVideoMemorySize];
uint64_t g_shown_generation = 0;
bool g_must_redraw = true;
uint64_t g_last_present_us = 0;  // when the last frame was on screen
uint64_t g_frame_start_us = 0;   // when it was begun: frames are paced by this
uint64_t g_presents = 0;
uint64_t g_last_poll_us = 0;
bool g_poll_now = true;
constexpr int kSwallowText = -2;
int g_pending_scan = -1;  // scan code of a printable key whose text is to come
WindowState g_windowed;   // size and place while not full screen

std::string StatePath() {
  std::string base;
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/') {
    base = state;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.local/state";
  } else {
    return "";
  }
  return base + "/wordskills/window";
}

bool MakeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    std::string folder = path.substr(0, slash);
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return true;
}

WindowState LoadState() {
  WindowState state;
  std::string path = StatePath();
  if (path.empty()) return state;
  std::FILE* in = std::fopen(path.c_str(), "r");
  if (!in) return state;
  int x, y, width, height, fullscreen, sound;
  if (std::fscanf(in, "%d %d %d %d %d %d", &x, &y, &width, &height, &fullscreen, &sound) == 6 &&
      width >= kMinWidth && height >= kMinHeight && width <= 16384 && height <= 16384) {
    state = {x, y, width, height, true, fullscreen == 1, sound != 0};
  }
  std::fclose(in);
  return state;
}

void SaveState() {
  std::string path = StatePath();
  if (path.empty() || !g_window || !MakeFolders(path)) return;
  bool fullscreen = SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  WindowState state = g_windowed;
  if (!fullscreen) {
    SDL_GetWindowPosition(g_window, &state.x, &state.y);
    SDL_GetWindowSize(g_window, &state.width, &state.height);
  }
  std::string temporary = path + ".new";
  std::FILE* out = std::fopen(temporary.c_str(), "w");
  if (!out) return;
  std::fprintf(out, "%d %d %d %d %d %d\n", state.x, state.y, state.width, state.height,
               fullscreen ? 1 : 0, internal::SoundEnabled() ? 1 : 0);
  if (std::fclose(out) == 0) std::rename(temporary.c_str(), path.c_str());
}

// Xlib's input method parses the locale's whole Compose table (half a
// megabyte) at every start unless it may keep a cache of it: a folder of
// the user's own, which Xlib checks against the table itself.
void UseComposeCache() {
  if (std::getenv("XCOMPOSECACHE")) return;
  std::string base;
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/') {
    base = cache;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.cache";
  } else {
    return;
  }
  std::string folder = base + "/wordskills/compose/";
  if (MakeFolders(folder)) setenv("XCOMPOSECACHE", folder.c_str(), 0);
}

// A saved place is used only if the window would still lie on a display.
bool OnSomeDisplay(int x, int y, int width, int height) {
  SDL_Rect window{x, y, width, height};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds;
    SDL_Rect overlap;
    if (SDL_GetDisplayUsableBounds(i, &bounds) == 0 &&
        SDL_IntersectRect(&window, &bounds, &overlap) && overlap.w >= 100 && overlap.h >= 50) {
      return true;
    }
  }
  return false;
}

void UpdateTitle() {
  if (g_window) SDL_SetWindowTitle(g_window, internal::SoundEnabled() ? kTitle : kTitleSoundOff);
}

void ToggleFullscreen() {
  bool fullscreen = SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (!fullscreen) {
    SDL_GetWindowPosition(g_window, &g_windowed.x, &g_windowed.y);
    SDL_GetWindowSize(g_window, &g_windowed.width, &g_windowed.height);
  }
  SDL_SetWindowFullscreen(g_window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  g_must_redraw = true;
}

// The picture's place in the window: 4:3, whole multiples of 320 x 240
// when it is at least that large.
SDL_Rect PictureRect(int out_width, int out_height) {
  int scale = std::min(out_width / 320, out_height / 240);
  int width, height;
  if (scale >= 1) {
    width = 320 * scale;
    height = 240 * scale;
  } else if (out_width * 3 <= out_height * 4) {
    width = out_width;
    height = out_width * 3 / 4;
  } else {
    height = out_height;
    width = out_height * 4 / 3;
  }
  return {(out_width - width) / 2, (out_height - height) / 2, width, height};
}

bool PictureChanged() {
  if (g_must_redraw || g_shown_generation != VideoGeneration()) return true;
  return VideoMode() == kModeGraphics &&
         std::memcmp(g_shown_memory, VideoMemory(), kVideoMemorySize) != 0;
}

// Nearest-neighbour scaling of the source box [x0, x1) x [y0, y1) into
// `target` of a 32-bit 0xRRGGBB surface; a target row that repeats a source
// row is a copy. Returns the part of the surface it changed.
SDL_Rect ScaleBox(SDL_Surface* surface, const SDL_Rect& target, int width, int x0, int x1, int y0,
                  int y1) {
  // Target columns and rows whose source lies inside the box.
  int left = (x0 * target.w + width - 1) / width;
  int right = (x1 * target.w + width - 1) / width;
  int top = (y0 * target.h + kScreenHeight - 1) / kScreenHeight;
  int bottom = (y1 * target.h + kScreenHeight - 1) / kScreenHeight;
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  const uint32_t* previous = nullptr;
  int previous_row = -1;
  for (int y = top; y < bottom; ++y) {
    int source_row = y * kScreenHeight / target.h;
    uint32_t* out =
        reinterpret_cast<uint32_t*>(pixels + (target.y + y) * surface->pitch) + target.x;
    if (source_row == previous_row) {
      std::memcpy(out + left, previous + left, (right - left) * sizeof(uint32_t));
    } else {
      const uint32_t* in = g_pixels.data() + source_row * width;
      for (int x = left; x < right; ++x) out[x] = in[g_column_of[x]];
    }
    previous = out;
    previous_row = source_row;
  }
  return {target.x + left, target.y + top, right - left, bottom - top};
}

// Scales and sends only what differs from the picture last drawn: in each
// changed row, each run of changed pixels (runs closer than kJoinGap
// pixels go together). A dissolve changes a few bytes a frame, scattered
// over a figure or the whole screen.
void DrawChangedRows(SDL_Surface* surface, const SDL_Rect& target, int width) {
  constexpr int kJoinGap = 16;
  constexpr int kMaxRects = 512;
  static SDL_Rect rects[kMaxRects];
  int count = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    const uint32_t* now = g_pixels.data() + y * width;
    uint32_t* was = g_drawn.data() + y * width;
    if (std::memcmp(now, was, width * sizeof(uint32_t)) == 0) continue;
    int x = 0;
    while (x < width) {
      while (x < width && now[x] == was[x]) ++x;
      if (x == width) break;
      int first = x, last = x, gap = 0;
      for (++x; x < width && gap < kJoinGap; ++x) {
        if (now[x] != was[x]) {
          last = x;
          gap = 0;
        } else {
          ++gap;
        }
      }
      x = last + 1;
      if (count == kMaxRects) {  // rare: send what there is and go on
        SDL_UpdateWindowSurfaceRects(g_window, rects, count);
        count = 0;
      }
      SDL_Rect changed = ScaleBox(surface, target, width, first, last + 1, y, y + 1);
      if (changed.w > 0 && changed.h > 0) rects[count++] = changed;
      std::memcpy(was + first, now + first, (last + 1 - first) * sizeof(uint32_t));
    }
  }
  if (count > 0) SDL_UpdateWindowSurfaceRects(g_window, rects, count);
}

// Puts the picture into the window. The window's own surface is drawn
// directly (the X server's shared memory): no GPU, no renderer.
void DrawPicture(int width, bool whole) {
  SDL_Surface* surface = SDL_GetWindowSurface(g_window);
  if (!surface) return;
  SDL_Rect target = PictureRect(surface->w, surface->h);
  if (target.w <= 0 || target.h <= 0) return;
  bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888 ||
                surface->format->format == SDL_PIXELFORMAT_ARGB8888;
  if (static_cast<int>(g_column_of.size()) != target.w || g_drawn_width != width) {
    g_column_of.resize(target.w);
    for (int x = 0; x < target.w; ++x) g_column_of[x] = x * width / target.w;
    whole = true;
  }
  if (direct && !whole) {
    DrawChangedRows(surface, target, width);
    return;
  }
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  if (direct) {
    ScaleBox(surface, target, width, 0, width, 0, kScreenHeight);
  } else {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
        g_pixels.data(), width, kScreenHeight, 32, width * 4, SDL_PIXELFORMAT_RGB888);
    if (picture) SDL_BlitScaled(picture, nullptr, surface, &target);
    SDL_FreeSurface(picture);
  }
  SDL_UpdateWindowSurface(g_window);  // the black borders too
  std::memcpy(g_drawn.data(), g_pixels.data(), width * kScreenHeight * sizeof(uint32_t));
  g_drawn_width = width;
}

void Present() {
  g_frame_start_us = NowMicros();
  int width = RenderPicture(g_pixels.data());
  if (VideoMode() == kModeText) {
    // The text mode's cursor: an underline in the last two rows of its cell.
    for (int dy = 6; dy < 8; ++dy) {
      uint32_t* row = g_pixels.data() + (CursorRow() * 8 + dy) * width + CursorColumn() * 8;
      for (int dx = 0; dx < 8; ++dx) row[dx] = kCursorColour;
    }
  }
  std::memcpy(g_shown_memory, VideoMemory(), kVideoMemorySize);
  g_shown_generation = VideoGeneration();
  DrawPicture(width, g_must_redraw);
  g_must_redraw = false;
  g_last_present_us = NowMicros();
  ++g_presents;
  stats::OnFramePresented(g_shown_memory, g_shown_generation);
}

int KeypadScan(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_KP_7:
      return kScanHome;
    case SDL_SCANCODE_KP_8:
      return kScanUp;
    case SDL_SCANCODE_KP_9:
      return kScanPgUp;
    case SDL_SCANCODE_KP_4:
      return kScanLeft;
    case SDL_SCANCODE_KP_5:
      return 0x4C;
    case SDL_SCANCODE_KP_6:
      return kScanRight;
    case SDL_SCANCODE_KP_1:
      return kScanEnd;
    case SDL_SCANCODE_KP_2:
      return kScanDown;
    case SDL_SCANCODE_KP_3:
      return kScanPgDn;
    case SDL_SCANCODE_KP_0:
      return kScanIns;
    case SDL_SCANCODE_KP_PERIOD:
      return kScanDel;
    default:
      return -1;
  }
}

// Keys that give no text: the PC's codes for them.
bool SpecialKey(const SDL_Keysym& keysym, Key* key) {
  switch (keysym.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyForName("enter", key);
    case SDLK_ESCAPE:
      return KeyForName("esc", key);
    case SDLK_BACKSPACE:
      return KeyForName("backspace", key);
    case SDLK_TAB:
      if (keysym.mod & KMOD_SHIFT) {
        *key = {0, kScanTab};
        return true;
      }
      return KeyForName("tab", key);
    case SDLK_UP:
      *key = {0, kScanUp};
      return true;
    case SDLK_DOWN:
      *key = {0, kScanDown};
      return true;
    case SDLK_LEFT:
      *key = {0, kScanLeft};
      return true;
    case SDLK_RIGHT:
      *key = {0, kScanRight};
      return true;
    case SDLK_HOME:
      *key = {0, kScanHome};
      return true;
    case SDLK_END:
      *key = {0, kScanEnd};
      return true;
    case SDLK_PAGEUP:
      *key = {0, kScanPgUp};
      return true;
    case SDLK_PAGEDOWN:
      *key = {0, kScanPgDn};
      return true;
    case SDLK_INSERT:
      *key = {0, kScanIns};
      return true;
    case SDLK_DELETE:
      *key = {0, kScanDel};
      return true;
    default:
      break;
  }
  if (keysym.sym >= SDLK_F1 && keysym.sym <= SDLK_F10) {
    *key = {0, static_cast<uint8_t>(kScanF1 + (keysym.sym - SDLK_F1))};
    return true;
  }
  int keypad = KeypadScan(keysym.scancode);
  if (keypad >= 0 && !(keysym.mod & KMOD_NUM)) {
    if (keypad == 0x4C) return false;  // the keypad 5 gives nothing without NumLock
    *key = {0, static_cast<uint8_t>(keypad)};
    return true;
  }
  // Ctrl with a letter gives the control character, as on a PC.
  if ((keysym.mod & KMOD_CTRL) && keysym.sym >= SDLK_a && keysym.sym <= SDLK_z) {
    Key letter;
    KeyForChar(static_cast<char>(keysym.sym), &letter);
    *key = {static_cast<uint8_t>(keysym.sym - SDLK_a + 1), letter.scan};
    return true;
  }
  return false;
}

void OnKeyDown(const SDL_KeyboardEvent& event) {
  const SDL_Keysym& keysym = event.keysym;
  if (keysym.sym == SDLK_F11 ||
      ((keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER) && (keysym.mod & KMOD_ALT))) {
    if (!event.repeat) ToggleFullscreen();
    return;
  }
  if (keysym.sym == SDLK_F12) {
    if (!event.repeat) {
      internal::SetSoundEnabled(!internal::SoundEnabled());
      UpdateTitle();
    }
    return;
  }
  Key key;
  if (SpecialKey(keysym, &key)) {
    PushKey(key, false);
    // A keypad key taken as an arrow must not also type its digit, should
    // the system's NumLock state disagree with the modifier seen here.
    g_pending_scan = KeypadScan(keysym.scancode) >= 0 ? kSwallowText : -1;
    return;
  }
  int keypad = KeypadScan(keysym.scancode);
  Key typed;
  if (keypad >= 0) {
    g_pending_scan = keypad;
  } else if (keysym.sym > 0 && keysym.sym < 127 &&
             KeyForChar(static_cast<char>(keysym.sym), &typed)) {
    g_pending_scan = typed.scan;
  } else {
    g_pending_scan = -1;
  }
}

void OnTextInput(const char* text) {
  if (g_pending_scan == kSwallowText) {
    g_pending_scan = -1;
    return;
  }
  for (const char* c = text; *c; ++c) {
    if (*c < 32 || *c > 126) continue;  // only what the PC's keys can type
    Key key;
    if (!KeyForChar(*c, &key)) continue;
    if (g_pending_scan >= 0 && text[1] == '\0') key.scan = static_cast<uint8_t>(g_pending_scan);
    PushKey(key, false);
  }
  g_pending_scan = -1;
}

void PollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        Exit(kStatusClosed);
      case SDL_KEYDOWN:
        OnKeyDown(event.key);
        break;
      case SDL_TEXTINPUT:
        OnTextInput(event.text.text);
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) Exit(kStatusClosed);
        g_must_redraw = true;
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        g_must_redraw = true;
        break;
      default:
        break;
    }
  }
}

void SleepMicros(uint64_t us) {
  timespec delay{static_cast<time_t>(us / 1000000), static_cast<long>(us % 1000000) * 1000};
  while (nanosleep(&delay, &delay) != 0 && errno == EINTR) {
  }
}

}  // namespace

bool WindowOpen(std::string* error) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A 320 x 200 picture needs no GPU: drawn straight into the window's
  // surface it costs a few percent of a core; SDL would otherwise put that
  // surface through GL (llvmpipe without a GPU: 45% of a core and 100 MB).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  UseComposeCache();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    *error = SDL_GetError();
    return false;
  }
  WindowState state = LoadState();
  internal::SetSoundEnabled(state.sound);
  SDL_Rect usable{0, 0, kStartWidth, kStartHeight};
  SDL_GetDisplayUsableBounds(0, &usable);
  int width = kStartWidth, height = kStartHeight;
  if (width > usable.w || height > usable.h) {
    width = std::max(kMinWidth, std::min(usable.w, usable.h * 4 / 3));
    height = width * 3 / 4;
  }
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (state.placed) {
    width = state.width;
    height = state.height;
    if (OnSomeDisplay(state.x, state.y, width, height)) {
      x = state.x;
      y = state.y;
    }
  }
  uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (state.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  g_window = SDL_CreateWindow(kTitle, x, y, width, height, flags);
  if (!g_window) {
    *error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  g_windowed = {x, y, width, height, true, false, true};
  SDL_SetWindowMinimumSize(g_window, kMinWidth, kMinHeight);
  if (!SDL_GetWindowSurface(g_window)) {
    *error = SDL_GetError();
    WindowClose();
    return false;
  }
  UpdateTitle();
  SDL_StartTextInput();
  g_pixels.assign(640 * 200, 0);
  g_drawn.assign(640 * 200, 0);
  g_drawn_width = 0;
  g_must_redraw = true;
  g_shown_generation = 0;
  g_presents = 0;
  g_last_present_us = 0;
  g_frame_start_us = 0;
  g_poll_now = true;
  g_pending_scan = -1;
  Present();
  return true;
}

void WindowClose() {
  if (!g_window) return;
  SaveState();
  SDL_DestroyWindow(g_window);
  g_window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool WindowIsOpen() {
  return g_window != nullptr;
}

void WindowPump() {
  if (!g_window) return;
  uint64_t now = NowMicros();
  if (g_poll_now || now >= g_last_poll_us + kEventPollMicros) {
    g_poll_now = false;
    g_last_poll_us = now;
    PollEvents();
  }
  if (now >= g_frame_start_us + kFrameMicros && PictureChanged()) Present();
}

void WindowWaitUntil(uint64_t deadline_us) {
  if (!g_window) return;
  uint64_t now = NowMicros();
  if (PictureChanged()) deadline_us = std::min(deadline_us, g_frame_start_us + kFrameMicros);
  if (deadline_us <= now) return;
  uint64_t wait_us = deadline_us - now;
  if (wait_us >= 2000) {
    // Wakes early for any event; the last part is slept precisely.
    SDL_WaitEventTimeout(nullptr, static_cast<int>((wait_us - 1000) / 1000));
  } else {
    SleepMicros(wait_us);
  }
  g_poll_now = true;
}

uint64_t WindowPresentCount() {
  return g_presents;
}
uint64_t WindowLastPresentMicros() {
  return g_last_present_us;
}

}  // namespace vpc::core

namespace vpc::internal {
uint64_t WindowPresents() {
  return core::WindowPresentCount();
}
uint64_t WindowLastPresentMicros() {
  return core::WindowLastPresentMicros();
}
}  // namespace vpc::internal
