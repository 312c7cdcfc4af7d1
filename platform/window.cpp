// The SDL window (placeholder while the window back end is written).
#include <string>

#include "platform/core.h"

namespace vpc::core {
bool WindowOpen(std::string* error) {
  *error = "the window is not built yet";
  return false;
}
void WindowClose() {}
void WindowPump() {}
void WindowWaitUntil(uint64_t) {}
bool WindowIsOpen() {
  return false;
}
uint64_t WindowPresentCount() {
  return 0;
}
uint64_t WindowLastPresentMicros() {
  return 0;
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
