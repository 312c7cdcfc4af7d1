// The virtual PC: start-up, the "halt until the next interrupt" that every
// polling loop calls, and the one way out of a program.
#pragma once

namespace vpc {

// Reads the WORDSKILLS_* settings, loads the key script, opens the window
// (or the headless screen) and starts the clock. A bad setting ends the
// process with one line on standard error and exit status 2.
void Start(int argc, char** argv);

// Waits for the next event: a timer tick, a key, a key-script deadline or a
// display refresh, whichever comes first; pumps window events and presents
// the screen on the way. Polling loops call it once per pass, as a PC's HLT
// instruction waits for the next interrupt. Headless it advances the virtual
// clock to the next event instead of sleeping.
void Halt();

// Halt for a polling loop that looks only at the keyboard between halts.
// While the tick handler is quiet (SetQuietTickVector) and no sound is
// playing out, the machine sleeps until a key, a key-script deadline or a
// window event, not only to the next tick; the ticks that passed run on
// waking, in order, before the loop looks again. Otherwise as Halt.
void HaltForKey();

// Halts until `n` more ticks have come, each calling the tick vector. With
// a quiet handler the machine sleeps straight to the n-th tick, waking on
// the way only to show a changed picture or take window events.
void HaltForTicks(int n);

// A function the program wants run first on every end (the launcher restores
// its tick handler there). Setting it again replaces it.
using ExitHook = void (*)();
void SetExitHook(ExitHook hook);

// Ends the program with `status`: runs the exit hook, silences the speaker,
// flushes and closes the printer and open files, writes the key script's
// .pos file and the shot at exit, saves the window state, then exits.
[[noreturn]] void Exit(int status);

// True in WORDSKILLS_VIDEO=headless.
bool Headless();

// A variable of the environment, where a program finds its own settings as
// a DOS program finds them in its environment block; nullptr when unset or
// empty.
const char* Environment(const char* name);

}  // namespace vpc
