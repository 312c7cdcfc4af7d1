// The drawing-command language the key banner is drawn in: "BM x,y" moves,
// "C n" sets the colour, "R L U D E F G H n" draw in eight directions.
#pragma once

#include <string_view>

namespace gamekit {

void DrawString(std::string_view text);

}  // namespace gamekit
