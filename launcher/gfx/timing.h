// How long the toolkit's busy waits last on the virtual PC.
#pragma once

#include <cstdint>

namespace launcher::gfx {

// One spin step of a shape dissolve. The launcher dissolves the host figure
// (104 x 152 pixels, 3,952 bytes) with 5 steps a byte; at 50 us a step that
// takes 0.99 s, the pace the scenes were drawn for.
constexpr uint64_t kSpinStep_us = 50;

// Every step of a whole-screen dissolve (two bytes) also waits this long, so
// that the goodbye wipe with no spin steps (8,000 steps) takes 1 s rather
// than flashing by: on an old PC the display writes themselves set its
// pace. Shape dissolves keep only their spin steps, so their relative pace
// (5 steps a byte against none) is unchanged.
constexpr uint64_t kScreenDissolveStep_us = 125;

// One of BusyDelay's 50 empty steps.
constexpr uint64_t kBusyStep_us = 1;

}  // namespace launcher::gfx
