// The browser host's calls into the page, and the page's keys as the PC's.
#include "platform/host/web/private/page.h"

#include <cmath>

#include "platform/core/core.h"
#include "platform/host/keys.h"

extern "C" {
int web_next_event(int* out);
void web_show_picture(const uint32_t* rgb, int width, int height);
int web_page_muted();
int web_page_pointer_in_use();
void web_sleep(double ms);
void web_yield();
void web_show_note(const char* note, double for_ms);
}

namespace vpc::web {

namespace {
constexpr double kLongestTimer_ms = 2147483647.0;  // a browser timer's longest delay
}  // namespace

bool NextEvent(PageEvent* event) {
  int fields[7];
  if (!web_next_event(fields)) return false;
  *event = {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]};
  return true;
}

int PushPageKey(const PageEvent& event) {
  int usage = event.usage;
  // Keys that type a character are named as the layout names them (Ctrl
  // with a letter follows the user's layout); the keypad by its place.
  bool keypad = usage >= kUsageKeypadFirst && usage <= kUsageKeypadLast;
  if (!keypad && event.character > 0 && event.character < 127) {
    if (int typed = host::UsageForUsChar(static_cast<char>(event.character))) usage = typed;
  }
  host::Press press = host::PressFor(usage, event.modifiers);
  int pushed = 0;
  if (press.has_key && core::PushKey(press.key, false)) ++pushed;
  bool text = !(event.modifiers & (host::kModCtrl | host::kModAlt));
  Key key;
  if (text && press.text_scan != host::kSwallowText && event.character > 0 &&
      host::KeyForTyped(static_cast<char>(event.character), press.text_scan, &key) &&
      core::PushKey(key, false)) {
    ++pushed;
  }
  return pushed;
}

void ShowPicture(const uint32_t* rgb, int width, int height) {
  web_show_picture(rgb, width, height);
}

bool PageMuted() {
  return web_page_muted() != 0;
}

bool PagePointerInUse() {
  return web_page_pointer_in_use() != 0;
}

void Sleep(uint64_t us) {
  // Whole milliseconds, rounded up: a wake before the deadline would only
  // sleep again. Past a browser timer's reach (24 days), no timer at all:
  // only a page event wakes the program.
  const double ms = std::ceil(static_cast<double>(us) / 1000.0);
  web_sleep(ms > kLongestTimer_ms ? -1.0 : ms);
}

void Yield() {
  web_yield();
}

void ShowNote(const std::string& note, uint64_t for_us) {
  web_show_note(note.c_str(), static_cast<double>(for_us) / 1000.0);
}

}  // namespace vpc::web
