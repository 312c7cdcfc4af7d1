// The music-command language of the prompt's tune: "MB" plays in the
// background, "L n" sets the note length, "N n" plays note n (37 is middle C).
#pragma once

#include <string_view>

namespace gamekit {

void PlayMusic(std::string_view text);
double NoteFrequencyHz(int note);

}  // namespace gamekit
