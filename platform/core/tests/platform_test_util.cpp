#include "platform/core/tests/platform_test_util.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vpc_test {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vpc-test-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  if (!made) throw std::runtime_error("mkdtemp failed");
  path_ = made;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempFolder::Write(const std::string& name, const std::string& content) const {
  std::ofstream out(path_ / name, std::ios::binary);
  out << content;
}

std::string TempFolder::Read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

namespace {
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

ProbeRun RunProbe(const TempFolder& folder, const std::string& command,
                  const std::vector<std::string>& env, const std::string& prefix) {
  if (prefix.empty()) {
    test_common::RunOptions options;
    if (!command.empty()) options.args = {command};
    options.folder = folder.path().string();
    options.inherit_environment = true;
    options.env = env;
    return test_common::RunProgram(VPC_PROBE, options);
  }
  // Under a shell command (the callers that still start their own X server).
  std::ostringstream line;
  line << "cd " << Quote(folder.path().string()) << " && env WORDSKILLS_VIDEO=headless";
  for (const std::string& setting : env) line << " " << Quote(setting);
  line << " " << prefix << " " << Quote(VPC_PROBE) << " " << command
       << " >probe.out 2>probe.err </dev/null";
  ProbeRun run;
  int raw = std::system(line.str().c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = folder.Read("probe.out");
  run.err = folder.Read("probe.err");
  std::filesystem::remove(folder.path() / "probe.out");
  std::filesystem::remove(folder.path() / "probe.err");
  return run;
}

}  // namespace vpc_test
