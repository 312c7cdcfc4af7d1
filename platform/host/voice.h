// The host's synthesizer behind the speech device: the desktop's renders
// with libespeak-ng on a thread of its own and plays through the audio
// output; the browser's asks the page. Only the speech device calls these,
// and only in a window: headless nothing is synthesised.
#pragma once

#include <string>

namespace vpc::voice {

// False in a build without a synthesizer: the programs then play silent.
bool VoiceBuiltIn();
// Lets the synthesizer start beside the program at the first text; a
// failure is said once on standard error and the voice stays silent.
void VoiceOpen();
// Starts saying `text` (one line, no line ends), cutting short what is
// being said. Returns at once.
void VoiceSay(const std::string& text);
// Cuts short what is being said, with a short fade rather than a click.
void VoiceStop();
// Stops the synthesizer and lets it go.
void VoiceClose();

}  // namespace vpc::voice
