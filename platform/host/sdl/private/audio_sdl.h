// What the SDL audio back end's files share. Only sdl/ includes this.
#pragma once

namespace vpc::sdl {

// --- quiet_alsa.cpp ------------------------------------------------------
// The sound library's own messages off (before SDL's audio starts).
void QuietAlsa();

}  // namespace vpc::sdl
