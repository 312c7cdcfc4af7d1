// Printer commands (WORDSKILLS_PRINTER "|command", "pdf|command", lp): each
// runs in a process group of its own with a pipe on its standard input.
// Every wait on one gives way to the rest of the virtual PC, so that a stop
// (a signal, the window closed) ends the program even when the command
// never ends; the command's group is then ended after a short grace.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vpc::printer {

struct Command {
  std::string line;     // as given, for messages
  pid_t pid = -1;       // also its process group
  int input = -1;       // our end of its standard input, -1 once closed
  bool broken = false;  // it stopped reading before the end
  bool reaped = false;
  int status = 0;  // waitpid's, once reaped
};

// Starts `sh -c line`; false and one line in *error when it cannot.
bool StartCommand(const std::string& line, Command* command, std::string* error);
// Passes bytes on; a command that stopped reading takes no more (broken).
void WriteCommand(Command* command, const uint8_t* bytes, std::size_t count);
// Waits until the command has read everything or ended, closes its input
// and waits for its end. "" when it read it all and ended with status 0.
std::string FinishCommand(Command* command);

// Runs a program (no shell) with its standard input from /dev/null; its
// standard output in *output (or passed on when null). Its exit status, or
// -1 when it could not run or was ended by a signal or a stop, or
// kTimedOut when it had not ended after `limit_ms` (it is ended then).
inline constexpr int kTimedOut = -2;
int RunProgram(const std::vector<std::string>& argv, std::string* output, int limit_ms);

// At the program's end: the command that a wait was interrupted on (the
// stop came while it ran) is ended; true when there was one.
bool EndWaitedCommand();

}  // namespace vpc::printer
