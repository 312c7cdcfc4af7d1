// The title and its frame.
#include "gamekit/title.h"

#include "gamekit/screen.h"
#include "platform/screen4.h"

namespace gamekit {

void ShowTitle(std::string_view title) {
  // Centred on the frame's middle, column 14; a 19-letter title starts in
  // column 5.
  PrintAt(3, 14 - static_cast<int>(title.size()) / 2, title);
  // Drawn outermost first: each rectangle overlaps the last, which bevels
  // the corners.
  for (int l = 1; l <= 3; ++l) vpc::screen4::Box(6 - l, 32 - l, 208 + l, 6 + l, l);
}

}  // namespace gamekit
