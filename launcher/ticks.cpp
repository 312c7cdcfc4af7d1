#include "launcher/ticks.h"

#include "platform/clock.h"
#include "platform/machine.h"

namespace launcher {

std::atomic<std::uint16_t> TickFlag{0};

namespace {

bool g_installed = false;
vpc::TickHandler g_previous = nullptr;

// Does the least possible work and passes the tick on, so any other user of
// the tick keeps running. What it does is seen only by WaitTicks: the
// machine need not wake for ticks while the launcher waits for a key.
void TickHandler() {
  TickFlag = 1;
  if (g_previous != nullptr) g_previous();
}

}  // namespace

void InstallTickHandler() {
  if (g_installed) return;
  g_previous = vpc::GetTickVector();
  if (vpc::TickVectorQuiet()) {
    vpc::SetQuietTickVector(TickHandler);
  } else {
    vpc::SetTickVector(TickHandler);
  }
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
  if (cut == nullptr) {
    // Each of the n ticks raises the flag; the machine counts them, so that
    // it can sleep straight to the last one.
    vpc::HaltForTicks(n);
    TickFlag = 0;
    return false;
  }
  while (n > 0) {
    if (TickFlag == 1) {
      TickFlag = 0;
      --n;
    } else if (cut()) {
      return true;
    } else {
      vpc::Halt();
    }
  }
  return false;
}

}  // namespace launcher
