// A game's keyboard script, as the whole-game tests' players make it, played
// with the pointer instead: each key becomes the click a child would make
// on the screen it answers, at the middle of the place drawn for it.
#pragma once

#include <string>

#include "gamekit/buttons.h"

namespace test_common {

// How a try's picks go: from the left list and then the right one
// (Prefixes & Suffixes, Compound Words' level 3), from one list only (its
// levels 1 and 2), or all from the left list, each right pick leaving it
// (Zov-A-Betical Order).
enum class Picks { kLeftThenRight, kLeftOnly, kRightOnly, kLeftLeaving };

// "<click X Y>" at the middle of `area`.
std::string ClickAt(const gamekit::Area& area);

// `keys`: the opening ("n" or "y" with a SPACE a page, the level digit, the
// word count) and then turns of arrow moves with ENTER, y, Y or n at "Try
// again?", SPACE or Esc at the banner. The first click of the opening only
// brings the buttons out, as a first click does.
std::string ClicksForKeys(const std::string& keys, Picks picks);

}  // namespace test_common
