// The speech device: a synthesizer that reads texts aloud beside the
// program, as a speech card did for an old PC. Saying never waits: the
// program goes on at once, and what is being said is cut short by the next
// text, by a key or by a click.
#pragma once

#include <string_view>

namespace vpc {

// Starts saying `text` and returns at once, cutting short what was being
// said. A single letter is said as its name ("B" as "bee"), a word as a
// word; line ends and runs of blanks are read as one blank, and a text of
// blanks says nothing.
void Say(std::string_view text);

// Cuts short what is being said; nothing when the device is silent.
void StopSpeaking();

// True while a text is being said, by the program's clock.
bool Speaking();

}  // namespace vpc
