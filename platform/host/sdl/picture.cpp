// The picture in the window: at 4:3, sharp, at the largest size that fits;
// after the first frame only the pixels that changed are scaled and sent.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/clock.h"
#include "platform/core/core.h"
#include "platform/host/sdl/private/window.h"
#include "platform/host/shown_picture.h"
#include "platform/video.h"

namespace vpc::sdl {

namespace {

// Sized when the window opens: a headless run keeps its 1 MB.
std::vector<uint32_t> g_pixels;
// The picture as last drawn into the window: only what differs from it is
// scaled and sent again.
std::vector<uint32_t> g_drawn;
int g_drawn_width = 0;
std::vector<int> g_column_of;    // source column of each target column
uint64_t g_last_present_us = 0;  // when the last frame was on screen
uint64_t g_frame_start_us = 0;   // when it was begun: frames are paced by this
uint64_t g_presents = 0;

}  // namespace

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

namespace {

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

}  // namespace

void PictureReset() {
  g_pixels.assign(640 * 200, 0);
  g_drawn.assign(640 * 200, 0);
  g_drawn_width = 0;
  host::ForgetShownPicture();
  g_presents = 0;
  g_last_present_us = 0;
  g_frame_start_us = 0;
}

void PictureRedrawAll() {
  host::ForgetShownPicture();
}

bool PictureChanged() {
  return host::ShownPictureStale();
}

void Present() {
  g_frame_start_us = Micros();
  int width = host::RenderFrame(g_pixels.data());
  DrawPicture(width, host::ShownPictureForgotten());
  g_last_present_us = Micros();
  ++g_presents;
  host::FrameShown();
}

uint64_t FrameStartMicros() {
  return g_frame_start_us;
}
uint64_t PresentCount() {
  return g_presents;
}
uint64_t LastPresentMicros() {
  return g_last_present_us;
}

}  // namespace vpc::sdl
