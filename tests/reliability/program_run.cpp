/*
 * Runs a program in a child process and gathers its exit status, ending signal, output and time to
 * end after a signal. RunProgram first writes the key script and builds the environment, then
 * forks: the child redirects its streams and becomes the program, while the parent polls, sends at
 * most one ending request and enforces the timeout. Script and output files have fixed names in
 * the folder's root, so runs sharing a Folder must follow one another, and each overwrites the
 * last one's output.
 */
#include "tests/reliability/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace reliability {

namespace {

constexpr uid_t kNobody = 65534;

}  // namespace

Folder::Folder() : ScratchFolder("reliability.", "work") {
  chmod(root().c_str(), 0777);  // a program run as nobody keeps its .pos file here
  LinkPictures();
}

Result RunProgram(const std::string& program, const Folder& folder, const Options& options) {
  const std::string base = folder.root();
  const std::string out_path = base + "/stdout";
  const std::string err_path = base + "/stderr";
  const std::string keys_path = base + "/keys.txt";
  {
    std::ofstream keys(keys_path, std::ios::binary);
    keys << options.keys;
  }
  unlink((keys_path + ".pos").c_str());
  const std::string ready_path = folder.File("ready.png");
  // A ready.png left by an earlier run in this folder would count as ready at the first poll and
  // bring the signal too early.
  unlink(ready_path.c_str());

  std::vector<std::string> env = {
      "PATH=/usr/bin:/bin",
      "WORDSKILLS_VIDEO=headless",
      "WORDSKILLS_KEYS=" + keys_path,
      "WORDSKILLS_PRINTER=printer.bin",
  };
  // A sanitizer build of the programs reports the way the test run asks.
  for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
  }
  for (const std::string& entry : options.env) {
    // The name keeps its '=', so only the same variable is replaced:
    // "WORDSKILLS_PRINTER=/dev/full" drops the default "WORDSKILLS_PRINTER=printer.bin" and leaves
    // longer names alone.
    const std::string name = entry.substr(0, entry.find('=') + 1);
    std::erase_if(env, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
    env.push_back(entry);
  }

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) std::abort();
  if (child == 0) {
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int none = open("/dev/null", O_RDONLY);
    // Setup failures leave through _exit, which skips the exit handlers and buffered output copied
    // from the test process. The caller sees them as statuses 120 to 123.
    if (out < 0 || err < 0 || none < 0) _exit(120);
    dup2(none, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    if (chdir(folder.work().c_str()) != 0) _exit(121);
    // Opened before giving up root, so that the user nobody can start the program
    // even from a checkout in a folder only its owner may enter.
    int program_file = -1;
    if (options.as_nobody && geteuid() == 0) {
      program_file = open(program.c_str(), O_RDONLY | O_CLOEXEC);
      if (program_file < 0) _exit(123);
      // The group goes first: once the user is nobody, the process may no longer change its group.
      if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(122);
    }
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& arg : options.args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : env) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    if (program_file >= 0) {
      fexecve(program_file, argv.data(), envp.data());
    } else {
      execve(program.c_str(), argv.data(), envp.data());
    }
    _exit(123);
  }

  Result result;
  int status = 0;
  std::chrono::steady_clock::time_point signalled{};
  std::chrono::steady_clock::time_point ready_at{};
  bool sent = false;
  // Waiting without blocking lets one loop watch for the child's end, the ready shot and both time
  // limits.
  for (;;) {
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) break;
    const auto now = std::chrono::steady_clock::now();
    // The zero time point means "not seen yet", so ready_ms counts from the first sighting of the
    // shot.
    if (options.terminate_when_ready && ready_at == std::chrono::steady_clock::time_point{} &&
        access(ready_path.c_str(), F_OK) == 0) {
      ready_at = now;
    }
    const bool ready = ready_at != std::chrono::steady_clock::time_point{} &&
                       now - ready_at >= std::chrono::milliseconds(options.ready_delay_ms);
    const bool due = options.terminate_after_ms >= 0 &&
                     now - start >= std::chrono::milliseconds(options.terminate_after_ms);
    if (!sent && (ready || due)) {
      // Stays false when only terminate_after_ms caused the sending.
      result.reached_ready = ready;
      if (options.end_it) {
        options.end_it(child);
      } else {
        kill(child, SIGTERM);
      }
      signalled = std::chrono::steady_clock::now();
      sent = true;
    }
    if (now - start > std::chrono::milliseconds(options.timeout_ms)) {
      kill(child, SIGKILL);
      // Reaps the killed child. This early return leaves status at -1 and signal at 0, with only
      // the timeout message in err.
      waitpid(child, &status, 0);
      result.err = "did not end within " + std::to_string(options.timeout_ms) + " ms\n";
      return result;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (sent) {
    result.ms_after_signal =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - signalled)
            .count();
  }
  // A program that catches SIGTERM and exits with 130 gives status 130, signal 0; one ended by
  // SIGTERM itself gives status -1, signal 15.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  result.out = test_common::ReadWhole(out_path);
  result.err = test_common::ReadWhole(err_path);
  if (WIFSIGNALED(status)) result.err += "killed by signal " + std::to_string(WTERMSIG(status));
  return result;
}

std::string Launcher() {
  return LAUNCHER_PROGRAM;
}
std::string AffixGame() {
  return AFFIXGAME_PROGRAM;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // getline removes only the "\n", so a blank "\r\n" line arrives as "\r" and is dropped, while
    // "a\r\n" is kept as "a\r".
    if (!line.empty() && line != "\r") lines.push_back(line);
  }
  return lines;
}

}  // namespace reliability
