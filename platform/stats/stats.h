// The measurement mode (WORDSKILLS_STATS=PATH): the core reports key
// events, presented frames and delivered ticks here, and at exit one block
// of "name value" lines is appended to PATH: frames presented, the time
// from each key to the first frame that shows its effect, processor and
// wall time, the tick source's drift from 18.2065 Hz, the peak memory.
// Without the setting every call returns at once.
#pragma once

#include <cstdint>

namespace vpc::stats {

bool Enabled();

// A key went into the keyboard buffer (real keyboard or key script).
void OnKeyEvent();

// A frame is on screen, showing this display memory (16,384 bytes) and the
// video generation (mode, palette, text cells, cursor).
void OnFramePresented(const uint8_t* memory, uint64_t generation);

// The tick source called the tick vector once; `late_on_purpose` for a
// tick the machine slept past while nothing could see it (run on waking,
// timed at its due time, not counted late).
void OnTickDelivered(bool late_on_purpose = false);

// The program ends: appends the report to PATH.
void OnExit();

// How long after a key a frame may come and still count as its effect;
// past it the key is timed to the first frame after it.
constexpr uint64_t kEffectWindow_us = 500000;

// The figures of the report, for tests: latencies in microseconds.
struct LatencySummary {
  int keys = 0;           // key events seen
  int measured = 0;       // keys timed to a frame
  int unchanged = 0;      // of those, timed to the next frame (no change in the window)
  int without_frame = 0;  // keys after which no frame came at all
  double median_us = 0;
  double p95_us = 0;
  double max_us = 0;
};
LatencySummary Latency();

// Tests only: starts measuring as if WORDSKILLS_STATS were set to `path`
// (empty: off), with nothing counted yet.
void ResetForTest(const char* path);

}  // namespace vpc::stats
