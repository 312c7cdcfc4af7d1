// The window's icon, for taskbars and window switchers: the menu entry's own
// (tools/package/icons/64.png), built into the program so that every window
// has it, installed or not.
#include <png.h>

#include <cstdint>
#include <vector>

#include "platform/host/sdl/private/window.h"

namespace vpc::sdl {

namespace {

constexpr unsigned char kIconPng[] = {
#include "window_icon.inc"
};

}  // namespace

void SetWindowIcon() {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, kIconPng, sizeof kIconPng)) return;
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return;
  }
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.data(), static_cast<int>(image.width), static_cast<int>(image.height), 32,
      static_cast<int>(PNG_IMAGE_ROW_STRIDE(image)), SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(g_window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace vpc::sdl
