// Starts a real program for a test, headless or in a window on a virtual X
// server, and keeps what it printed, how it ended and how long it took. Every
// test that runs one of the programs, a probe or a tool goes through here.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace test_common {

struct RunOptions {
  std::vector<std::string> args;
  // The program's current folder; empty: the test's own.
  std::string folder;
  // NAME=value, each replacing a setting of the same name in the base
  // environment: WORDSKILLS_VIDEO=headless, PATH, and the sanitizers'
  // options of the test run (or the test's whole environment, below).
  std::vector<std::string> env;
  bool inherit_environment = false;
  // In a window on the suite's virtual X server (WORDSKILLS_VIDEO=window,
  // DISPLAY, SDL_AUDIODRIVER=dummy unless `env` says otherwise). A test
  // checks HaveDisplay() first and skips without one.
  bool window = false;
  // Ends the program (SIGTERM, or `end_it` when given) once the file
  // `ready_file` exists or its output holds `ready_output`, and only
  // `ready_delay_ms` after that; or `end_after_ms` after the start.
  std::string ready_file;
  std::string ready_output;
  int ready_delay_ms = 0;
  int end_after_ms = -1;
  std::function<void(int pid)> end_it;
  // Called at every look while the program runs, with what it has printed
  // on standard output so far: for a test that steps along with it.
  std::function<void(const std::string& out)> watch;
  // Drops root first (a root process may write anywhere).
  bool as_nobody = false;
  // A program still running then is killed and the run counts as failed.
  int timeout_ms = 30000;
};

struct RunResult {
  int status = -1;  // exit status; -1 when it did not exit by itself
  int signal = 0;   // the signal that ended it, if one did
  std::string out;
  std::string err;  // with a line of ours when it was killed or timed out
  double wall_ms = 0;
  bool reached_ready = false;
  double ms_after_signal = -1;  // from the end request to the end
};

RunResult RunProgram(const std::string& program, const RunOptions& options);

// The shell words of `text`, quoted for sh.
std::string ShellQuote(const std::string& text);

// The suite's virtual X server, started on first use in this test process
// and stopped at its end; false when there is no Xvfb.
bool HaveDisplay();
// Its name, for DISPLAY (":N").
const std::string& DisplayName();

}  // namespace test_common
