// The launcher's start: the machine, the exit hook, the toolkit, the
// buffers and the tick, then one of the two modes.
#pragma once

namespace launcher {

// Restores the tick handler and silences the speaker; runs first on every
// end of the program.
void OnProgramEnd();

// Start-up up to the tick handler; the same for both modes.
void StartUp(int argc, char** argv);

// The intro, the name entry and the greeting, then the menu.
[[noreturn]] void OpeningMode();

// No argument: the opening; any argument at all: the certificate.
[[noreturn]] void LauncherMain(int argc, char** argv);

}  // namespace launcher
