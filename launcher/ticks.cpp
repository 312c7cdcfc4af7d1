#include "launcher/ticks.h"

#include "platform/machine.h"

namespace launcher {

std::atomic<std::uint16_t> TickFlag{0};

namespace {

bool g_installed = false;
vpc::TickHandler g_previous = nullptr;

// Does the least possible work and passes the tick on, so any other user of
// the tick keeps running.
void TickHandler() {
  TickFlag = 1;
  if (g_previous != nullptr) g_previous();
}

}  // namespace

void InstallTickHandler() {
  if (g_installed) return;
  g_previous = vpc::GetTickVector();
  vpc::SetTickVector(TickHandler);
  g_installed = true;
}

void RestoreTickHandler() {
  if (!g_installed) return;
  vpc::SetTickVector(g_previous);
  g_installed = false;
}

bool TickHandlerInstalled() {
  return g_installed;
}

vpc::TickHandler PreviousTickHandler() {
  return g_previous;
}

void WaitTicks(std::int16_t n) {
  WaitTicksUnless(n, nullptr);
}

bool WaitTicksUnless(std::int16_t n, bool (*cut)()) {
  if (!g_installed) return false;
  TickFlag = 0;
  while (n > 0) {
    if (TickFlag == 1) {
      TickFlag = 0;
      --n;
    } else if (cut != nullptr && cut()) {
      return true;
    } else {
      vpc::Halt();
    }
  }
  return false;
}

}  // namespace launcher
