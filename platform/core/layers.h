// Seams between the layers of the virtual PC (core, sound, printer, host).
// Only the virtual PC, its tests and its fuzz targets include this.
#pragma once

#include <cstdint>

namespace vpc::internal {

// Sound (speaker.cpp and the audio back end).
void SoundStart(bool headless);  // at Start: open audio in a window
void SoundPump();                // whenever the core runs: start due notes
void SoundStop();                // at Exit: silence and close
bool SoundEnabled();
void SetSoundEnabled(bool on);  // F12; kept for the next program

// Speech (speech.cpp): `on` is the voice setting (WORDSKILLS_VOICE).
void SpeechStart(bool headless, bool on);
void SpeechCutByInput();  // a key or a click: what is being said stops
void SpeechStop();        // at Exit: silence, close the log
bool SpeechBuiltIn();     // the build has a synthesizer

// Printer (printer.cpp).
void PrinterStop();  // at Exit: flush and close the destination

// For a layer that waits on something outside (a printer command), between
// short sleeps: runs the core's pump, which ends the program on a stop (a
// signal, the window closed). During the program's end, where nothing is
// pumped, it returns true once a stop signal has come, and the program
// then ends with the stop's status.
bool StopWhileWaiting();

// After a system call that failed with EINTR: ends the program with 130
// when a stop signal interrupted it.
void EndIfStopped();

}  // namespace vpc::internal
