// The title screen's top: the game's title on row 3 inside the three-colour
// frame (green, red, yellow; bevelled corners).
#pragma once

#include <string_view>

namespace gamekit {

// The title (at most 25 letters) centred in the frame. Neither clears the
// screen nor draws the figure.
void ShowTitle(std::string_view title);

}  // namespace gamekit
