// The browser host's calls into the page, and the page's keys as the PC's.
#include "platform/host/web/private/page.h"

#include <cmath>

#include "platform/core/core.h"

extern "C" {
int web_next_event(int* out);
void web_show_picture(const uint32_t* rgb, int width, int height);
int web_page_muted();
void web_sleep(double ms);
void web_yield();
}

namespace vpc::web {

namespace {

// USB HID usages of the keys that type no character.
enum : int {
  kUsageEnter = 0x28,
  kUsageEsc = 0x29,
  kUsageBackspace = 0x2A,
  kUsageTab = 0x2B,
  kUsageF1 = 0x3A,
  kUsageF10 = 0x43,
  kUsageIns = 0x49,
  kUsageHome = 0x4A,
  kUsagePgUp = 0x4B,
  kUsageDel = 0x4C,
  kUsageEnd = 0x4D,
  kUsagePgDn = 0x4E,
  kUsageRight = 0x4F,
  kUsageLeft = 0x50,
  kUsageDown = 0x51,
  kUsageUp = 0x52,
  kUsageKeypadEnter = 0x58,
};

}  // namespace

bool NextEvent(PageEvent* event) {
  int fields[5];
  if (!web_next_event(fields)) return false;
  *event = {fields[0], fields[1], fields[2], fields[3], fields[4]};
  return true;
}

bool KeyForPageKey(const PageEvent& event, Key* key) {
  switch (event.usage) {
    case kUsageEnter:
    case kUsageKeypadEnter:
      return core::KeyForName("enter", key);
    case kUsageEsc:
      return core::KeyForName("esc", key);
    case kUsageBackspace:
      return core::KeyForName("backspace", key);
    case kUsageTab:
      if (event.modifiers & kModShift) {
        *key = {0, kScanTab};
        return true;
      }
      return core::KeyForName("tab", key);
    case kUsageIns:
      return core::KeyForName("ins", key);
    case kUsageHome:
      return core::KeyForName("home", key);
    case kUsagePgUp:
      return core::KeyForName("pgup", key);
    case kUsageDel:
      return core::KeyForName("del", key);
    case kUsageEnd:
      return core::KeyForName("end", key);
    case kUsagePgDn:
      return core::KeyForName("pgdn", key);
    case kUsageRight:
      return core::KeyForName("right", key);
    case kUsageLeft:
      return core::KeyForName("left", key);
    case kUsageDown:
      return core::KeyForName("down", key);
    case kUsageUp:
      return core::KeyForName("up", key);
    default:
      break;
  }
  if (event.usage >= kUsageF1 && event.usage <= kUsageF10) {
    *key = {0, static_cast<uint8_t>(kScanF1 + (event.usage - kUsageF1))};
    return true;
  }
  if (event.character > 0 && event.character < 127) {
    return core::KeyForChar(static_cast<char>(event.character), key);
  }
  return false;
}

void ShowPicture(const uint32_t* rgb, int width, int height) {
  web_show_picture(rgb, width, height);
}

bool PageMuted() {
  return web_page_muted() != 0;
}

void Sleep(uint64_t us) {
  // Whole milliseconds, rounded up: a wake before the deadline would only
  // sleep again.
  web_sleep(std::ceil(static_cast<double>(us) / 1000.0));
}

void Yield() {
  web_yield();
}

}  // namespace vpc::web
