// Starting the programs of a run one at a time, with the driver's standard
// input, and passing a stop (SIGTERM, SIGINT, SIGHUP) on to the one that
// runs: a stop ends the run, also one that comes between two programs.
#pragma once

#include <string>
#include <vector>

namespace driver {

// The program NAME in `folder`, or NAME/NAME there (a build tree); "" when
// there is none.
std::string FindProgram(const std::string& folder, const std::string& name);

// From here on a stop is caught and passed on.
void CatchStops();
// A stop has come.
bool Stopped();

// Runs the command and waits for it: its exit status, or 128 plus the
// signal that ended it; 127 when it could not be started.
int Run(const std::vector<std::string>& command);

// Starts the command in the background with no input or output, not
// waited for; nothing when it is not on PATH.
void StartDetached(const std::vector<std::string>& command);

// Whether a program of that name is on PATH.
bool OnPath(const std::string& name);

// Runs the command and returns what it wrote on standard output ("" when
// it could not run), and on standard error too when `errors_too`; its exit
// status in *status when given, as Run gives it.
std::string Output(const std::vector<std::string>& command, bool errors_too = false,
                   int* status = nullptr);

}  // namespace driver
