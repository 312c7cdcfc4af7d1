/*
 * Runs the probe as a separate process and collects its status and output. Without a prefix the
 * run is left to RunProgram. With one, a shell line enters the folder, sets the environment and
 * redirects the output to two files, which are read and then removed so that tests see only what
 * the probe left.
 */
#include "platform/core/tests/platform_test_util.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vpc_test {

namespace {
// A quote inside the text closes the string, adds an escaped quote and opens it again: it's
// becomes 'it'\''s'.
std::string Quote(const std::string& text) {
  std::ostringstream quoted;
  quoted << '\'';
  for (char c : text) {
    if (c == '\'') {
      quoted << "'\\''";
    } else {
      quoted << c;
    }
  }
  quoted << '\'';
  return quoted.str();
}
}  // namespace

ProbeRun RunProbe(const test_common::ScratchFolder& folder, const std::string& command,
                  const std::vector<std::string>& env, const std::string& prefix) {
  if (prefix.empty()) {
    test_common::RunOptions options;
    if (!command.empty()) options.args = {command};
    options.folder = folder.path();
    options.inherit_environment = true;
    options.env = env;
    return test_common::RunProgram(VPC_PROBE, options);
  }
  // Under a shell command (the callers that still start their own X server).
  std::ostringstream line;
  line << "cd " << Quote(folder.path()) << " && env WORDSKILLS_VIDEO=headless";
  for (const std::string& setting : env) line << " " << Quote(setting);
  // The prefix stays unquoted so that the shell splits it into a command and its arguments.
  line << " " << prefix << " " << Quote(VPC_PROBE) << " " << command
       << " >probe.out 2>probe.err </dev/null";
  ProbeRun run;
  int raw = std::system(line.str().c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = folder.Read("probe.out");
  run.err = folder.Read("probe.err");
  folder.Remove("probe.out");
  folder.Remove("probe.err");
  return run;
}

}  // namespace vpc_test
