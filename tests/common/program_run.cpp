/*
 * Runs a program as a child process and polls it until it ends, asking it to stop once a readiness
 * condition or a set time is reached and killing it at the timeout. RunProgram prepares the
 * environment, forks, and reads what the child prints from two in-memory files that can be looked
 * at while it still runs. A run in a window takes its display from DisplayName, whose first call
 * starts Xvfb; later runs in the same test process share that server, and an exit handler stops
 * it.
 */
#include "tests/common/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace test_common {

namespace {

using Clock = std::chrono::steady_clock;

constexpr uid_t kNobody = 65534;
constexpr auto kPoll = std::chrono::milliseconds(1);

// An unnamed file for what the program prints: nothing shows up in the
// folders the tests look at, and no pipe can fill up or be held open.
int CaptureFile(const char* name) {
  const int fd = memfd_create(name, 0);
  if (fd < 0) {
    std::perror("memfd_create");
    std::abort();
  }
  return fd;
}

// Reads by position because the child inherited the same open file: moving the shared offset here
// would change where its next output lands.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (off_t at = 0;;) {
    const ssize_t got = pread(fd, buffer, sizeof buffer, at);
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
    at += got;
  }
  return text;
}

void Set(std::vector<std::string>* env, const std::string& entry) {
  // The name keeps its '=', so "PATH=/x" replaces "PATH=..." but not "PATHS=...". An entry needs
  // an '=': without one, npos + 1 wraps to 0, and the empty name matches every entry.
  const std::string name = entry.substr(0, entry.find('=') + 1);
  std::erase_if(*env, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
  env->push_back(entry);
}

std::vector<std::string> Environment(const RunOptions& options) {
  std::vector<std::string> env;
  if (options.inherit_environment) {
    for (char** entry = environ; *entry != nullptr; ++entry) env.push_back(*entry);
  } else {
    env.push_back("PATH=/usr/bin:/bin");
    // A sanitizer build of the programs reports the way the test run asks.
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
      if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
    }
  }
  Set(&env, "WORDSKILLS_VIDEO=headless");
  if (options.window) {
    Set(&env, "WORDSKILLS_VIDEO=window");
    Set(&env, "DISPLAY=" + DisplayName());
    Set(&env, "SDL_AUDIODRIVER=dummy");
  }
  // Applied last, so a caller's setting wins over the headless and window defaults above.
  for (const std::string& entry : options.env) Set(&env, entry);
  return env;
}

bool Ready(const RunOptions& options, int out, int err) {
  if (!options.ready_file.empty() && access(options.ready_file.c_str(), F_OK) == 0) return true;
  if (!options.ready_output.empty()) {
    return (ReadAll(out) + ReadAll(err)).find(options.ready_output) != std::string::npos;
  }
  return false;
}

}  // namespace

RunResult RunProgram(const std::string& program, const RunOptions& options) {
  // Built before the fork: for a window this may start the X server, which has to be recorded in
  // the test process for later runs to share it.
  const std::vector<std::string> env = Environment(options);
  const int out = CaptureFile("stdout");
  const int err = CaptureFile("stderr");
  const auto start = Clock::now();
  const pid_t child = fork();
  if (child < 0) std::abort();
  if (child == 0) {
    const int none = open("/dev/null", O_RDONLY);
    if (none < 0) _exit(120);
    dup2(none, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    // Comes before the program is opened or started, so a relative program path is looked up in
    // the new folder.
    if (!options.folder.empty() && chdir(options.folder.c_str()) != 0) _exit(121);
    // Opened before giving up root, so that the user nobody can start the
    // program even from a checkout in a folder only its owner may enter.
    int program_file = -1;
    if (options.as_nobody && geteuid() == 0) {
      program_file = open(program.c_str(), O_RDONLY | O_CLOEXEC);
      if (program_file < 0) _exit(123);
      // The group goes first, since a process that has given up root may no longer change it.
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
    // Ends without exit handlers. The child holds a copy of g_server, so a plain exit would run
    // StopServer and take the display away from the test.
    _exit(127);
  }

  RunResult result;
  const bool watch_ready = !options.ready_file.empty() || !options.ready_output.empty();
  int status = 0;
  Clock::time_point ready_at{};
  Clock::time_point signalled{};
  bool sent = false;
  bool timed_out = false;
  for (;;) {
    if (waitpid(child, &status, WNOHANG) == child) break;
    if (options.watch) options.watch(ReadAll(out));
    const auto now = Clock::now();
    // Only the first sighting is kept, so the delay counts from then and the files are not
    // searched again; a default time point means not ready yet.
    if (watch_ready && ready_at == Clock::time_point{} && Ready(options, out, err)) ready_at = now;
    const bool ready = ready_at != Clock::time_point{} &&
                       now - ready_at >= std::chrono::milliseconds(options.ready_delay_ms);
    const bool due =
        options.end_after_ms >= 0 && now - start >= std::chrono::milliseconds(options.end_after_ms);
    if (!sent && (ready || due)) {
      // False when the time limit alone brought on the end request, which lets a test tell the two
      // apart.
      result.reached_ready = ready;
      if (options.end_it) {
        options.end_it(child);
      } else {
        kill(child, SIGTERM);
      }
      signalled = Clock::now();
      sent = true;
    }
    // Checked after the end request too, so a program that ignores SIGTERM still cannot hold up
    // the test. The blocking wait then collects the killed child.
    if (now - start > std::chrono::milliseconds(options.timeout_ms)) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      timed_out = true;
      break;
    }
    std::this_thread::sleep_for(kPoll);
  }
  const auto end = Clock::now();
  result.wall_ms = std::chrono::duration<double, std::milli>(end - start).count();
  if (sent)
    result.ms_after_signal = std::chrono::duration<double, std::milli>(end - signalled).count();
  result.out = ReadAll(out);
  result.err = ReadAll(err);
  close(out);
  close(err);
  // Returns with status still -1 and signal still 0: the SIGKILL was ours and is not reported as
  // the program's own end.
  if (timed_out) {
    result.err += "did not end within " + std::to_string(options.timeout_ms) + " ms\n";
    return result;
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  if (WIFSIGNALED(status)) result.err += "killed by signal " + std::to_string(WTERMSIG(status));
  return result;
}

// A quote inside the text closes the quoted part, adds an escaped quote and opens a new part: it's
// becomes 'it'\''s', and empty text becomes ''.
std::string ShellQuote(const std::string& text) {
  std::string quoted(1, '\'');
  for (char c : text) {
    if (c == '\'') {
      quoted.append("'\\''");
    } else {
      quoted.push_back(c);
    }
  }
  quoted.push_back('\'');
  return quoted;
}

namespace {

pid_t g_server = -1;

void StopServer() {
  // The check matters: kill with -1 would signal all processes the user may signal.
  if (g_server > 0) {
    kill(g_server, SIGTERM);
    waitpid(g_server, nullptr, 0);
    g_server = -1;
  }
}

// Xvfb picks a free display itself and names it on a pipe, so that test
// processes starting at the same moment never share one.
std::string StartServer() {
  int names[2];
  if (pipe2(names, O_CLOEXEC) != 0) return "";
  const pid_t pid = fork();
  if (pid < 0) return "";
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // gone with the test, however it ends
    const int fd = dup(names[1]);      // without close-on-exec
    const int none = open("/dev/null", O_RDWR);
    dup2(none, STDIN_FILENO);
    dup2(none, STDOUT_FILENO);
    dup2(none, STDERR_FILENO);
    const std::string fd_text = std::to_string(fd);
    execlp("Xvfb", "Xvfb", "-displayfd", fd_text.c_str(), "-screen", "0", "1024x768x24",
           "-nolisten", "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  // The write end has to be closed here before reading. While the parent held it open, a missing
  // Xvfb would leave the read below waiting for ever instead of seeing the end of the pipe.
  close(names[1]);
  std::string number;
  char c = 0;
  while (read(names[0], &c, 1) == 1 && c != '\n') number.push_back(c);
  close(names[0]);
  // No number means that the server ended before naming a display; collect it and report failure
  // as an empty name.
  if (number.empty()) {
    waitpid(pid, nullptr, 0);
    return "";
  }
  g_server = pid;
  std::atexit(StopServer);
  return ":" + number;
}

}  // namespace

const std::string& DisplayName() {
  // Runs once per process, and a failure is remembered as well: after an empty name no further
  // start is tried.
  static const std::string name = StartServer();
  return name;
}

bool HaveDisplay() {
  return !DisplayName().empty();
}

}  // namespace test_common
