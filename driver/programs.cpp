/*
 * Forks and execs other programs and collects their exit status or output, with a stop flag and a
 * child id shared between the signal handler and Run. CatchStops has to come before the first Run
 * for a stop to be caught; from then on the handler sets the flag that Stopped reads and signals
 * the child Run waits for. Run and Output wait for their child, while StartDetached leaves its own
 * behind.
 */
#include "driver/programs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

extern char** environ;

namespace driver {

namespace {

volatile std::sig_atomic_t g_stopped = 0;
// The child Run waits for, 0 at other times. OnStop tests for that, since kill with 0 would signal
// the driver's whole process group.
volatile pid_t g_child = 0;

void OnStop(int) {
  g_stopped = 1;
  if (g_child > 0) kill(g_child, SIGTERM);
}

// A folder can pass the X_OK test too, so only a regular file counts. FindProgram relies on this:
// in a build tree folder/NAME is itself a folder, and the search goes on to folder/NAME/NAME.
bool IsProgram(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The pointers lead into `command`, which must outlive the result; execvp needs the null at the
// end.
std::vector<char*> Arguments(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// In the child: the signals as a fresh program has them, then the program.
[[noreturn]] void Exec(const std::vector<char*>& argv) {
  struct sigaction plain = {};
  plain.sa_handler = SIG_DFL;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &plain, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  execvp(argv[0], argv.data());
  // _exit, not exit: the child must not flush the stdio buffers it copied from the driver.
  _exit(127);
}

int StatusOf(int wait_status) {
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return WEXITSTATUS(wait_status);
}

int Wait(pid_t pid) {
  int wait_status = 0;
  while (waitpid(pid, &wait_status, 0) < 0) {
    if (errno != EINTR) return 127;
  }
  return StatusOf(wait_status);
}

}  // namespace

std::string FindProgram(const std::string& folder, const std::string& name) {
  std::string candidate = folder;
  candidate.append("/").append(name);
  if (IsProgram(candidate)) return candidate;
  candidate.append("/").append(name);
  if (IsProgram(candidate)) return candidate;
  return "";
}

void CatchStops() {
  struct sigaction action = {};
  action.sa_handler = OnStop;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // a stop ends a wait early
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool Stopped() {
  return g_stopped != 0;
}

int Run(const std::vector<std::string>& command) {
  std::vector<char*> argv = Arguments(command);
  const pid_t pid = fork();
  if (pid < 0) return 127;
  if (pid == 0) {
    // A driver started without standard input hands on an empty one.
    if (fcntl(0, F_GETFD) < 0) {
      const int null = open("/dev/null", O_RDONLY);
      if (null > 0) {
        dup2(null, 0);
        close(null);
      }
    }
    Exec(argv);
  }
  g_child = pid;
  // A stop that came before g_child was set found no child to signal, so it is passed on here.
  if (g_stopped) kill(pid, SIGTERM);
  const int status = Wait(pid);
  g_child = 0;
  return status;
}

void StartDetached(const std::vector<std::string>& command) {
  std::vector<char*> argv = Arguments(command);
  const pid_t pid = fork();
  if (pid != 0) return;
  const int null = open("/dev/null", O_RDWR);
  if (null >= 0) {
    for (int fd = 0; fd <= 2; ++fd) dup2(null, fd);
    if (null > 2) close(null);
  }
  Exec(argv);
}

bool OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "";
  std::size_t start = 0;
  // "<=" lets an empty last entry count: "/bin:" gives "/bin" and then ".", the current folder.
  while (start <= folders.size()) {
    std::size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    std::string candidate = end > start ? folders.substr(start, end - start) : ".";
    candidate.append("/").append(name);
    if (IsProgram(candidate)) return true;
    start = end + 1;
  }
  return false;
}

std::string Output(const std::vector<std::string>& command, bool errors_too, int* status) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return "";
  std::vector<char*> argv = Arguments(command);
  const pid_t pid = fork();
  if (pid < 0) {
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    return "";
  }
  if (pid == 0) {
    close(pipe_ends[0]);
    dup2(pipe_ends[1], 1);
    close(pipe_ends[1]);
    if (errors_too) {
      dup2(1, 2);
    } else if (const int null = open("/dev/null", O_WRONLY); null >= 0) {
      dup2(null, 2);
    }
    Exec(argv);
  }
  // Without this close the read below would never see the end of the output.
  close(pipe_ends[1]);
  std::string output;
  char buffer[4096];
  for (;;) {
    const ssize_t count = read(pipe_ends[0], buffer, sizeof buffer);
    if (count > 0) {
      output.append(buffer, static_cast<std::size_t>(count));
    } else if (count == 0 || errno != EINTR) {
      break;
    }
  }
  close(pipe_ends[0]);
  // Waiting comes after the reading: a child blocked on a full pipe would never end.
  const int ended = Wait(pid);
  if (status != nullptr) *status = ended;
  return output;
}

}  // namespace driver
