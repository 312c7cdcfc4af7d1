// Printer commands: started with posix_spawn in a group of their own, fed
// through a non-blocking pipe, and waited for in short sleeps that let the
// core answer a stop.
#include "platform/printer/command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/core/layers.h"

extern char** environ;

namespace vpc::printer {

namespace {

constexpr int kGiveWay_ms = 20;  // between looks while a command works
constexpr int kGrace_ms = 300;   // between SIGTERM and SIGKILL at a stop

Command* g_waited = nullptr;  // the command a wait is on, for a stop

std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

// While we write to a command that stops reading, a broken pipe is an error
// return instead of a signal.
class SigpipeIgnored {
 public:
  SigpipeIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &saved_);
  }
  ~SigpipeIgnored() { sigaction(SIGPIPE, &saved_, nullptr); }
  SigpipeIgnored(const SigpipeIgnored&) = delete;
  SigpipeIgnored& operator=(const SigpipeIgnored&) = delete;

 private:
  struct sigaction saved_ {};
};

bool Reaped(Command* command) {
  if (command->reaped) return true;
  pid_t done = waitpid(command->pid, &command->status, WNOHANG);
  if (done == command->pid || (done < 0 && errno == ECHILD)) command->reaped = true;
  return command->reaped;
}

void CloseInput(Command* command) {
  if (command->input >= 0) close(command->input);
  command->input = -1;
}

void End(Command* command) {
  CloseInput(command);
  if (command->pid <= 0 || Reaped(command)) return;
  kill(-command->pid, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGrace_ms);
  while (!Reaped(command) && std::chrono::steady_clock::now() < deadline) poll(nullptr, 0, 10);
  if (!Reaped(command)) {
    kill(-command->pid, SIGKILL);
    while (waitpid(command->pid, &command->status, 0) < 0 && errno == EINTR) {
    }
    command->reaped = true;
  }
}

// One short sleep; false when a stop came at the program's end (the
// command is then ended). A stop at any other time ends the program here.
bool GiveWay(Command* command, int fd, short events) {
  g_waited = command;
  if (fd >= 0) {
    pollfd watch{fd, events, 0};
    poll(&watch, 1, kGiveWay_ms);
  } else {
    poll(nullptr, 0, kGiveWay_ms);
  }
  const bool stop = internal::StopWhileWaiting();
  g_waited = nullptr;
  if (stop) End(command);
  return !stop;
}

bool WaitForEnd(Command* command) {
  while (!Reaped(command)) {
    if (!GiveWay(command, -1, 0)) return false;
  }
  return true;
}

// Spawns argv in a group of its own, with the dispositions a fresh program
// expects; `input` and `output` become its fds 0 and 1 (-1: /dev/null, and
// for output, ours).
pid_t Spawn(const std::vector<std::string>& argv, int input, int output, std::string* error) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (input >= 0) {
    posix_spawn_file_actions_adddup2(&actions, input, 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  }
  if (output >= 0) posix_spawn_file_actions_adddup2(&actions, output, 1);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int signal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, signal);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t pid = -1;
  int failed = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) {
    *error = "cannot run " + Quoted(argv[0]) + ": " + std::strerror(failed);
    return -1;
  }
  return pid;
}

}  // namespace

bool StartCommand(const std::string& line, Command* command, std::string* error) {
  *command = Command{};
  command->line = line;
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
    *error = "cannot run " + Quoted(line) + ": " + std::strerror(errno);
    return false;
  }
  std::string failure;
  command->pid = Spawn({"/bin/sh", "-c", line}, pipe_fds[0], -1, &failure);
  close(pipe_fds[0]);
  if (command->pid < 0) {
    close(pipe_fds[1]);
    *error = "cannot run " + Quoted(line) + ": " + failure;
    return false;
  }
  command->input = pipe_fds[1];
  fcntl(command->input, F_SETFL, fcntl(command->input, F_GETFL) | O_NONBLOCK);
  return true;
}

void WriteCommand(Command* command, const uint8_t* bytes, std::size_t count) {
  SigpipeIgnored guard;
  while (count > 0 && command->input >= 0 && !command->broken) {
    ssize_t written = write(command->input, bytes, count);
    if (written > 0) {
      bytes += written;
      count -= static_cast<std::size_t>(written);
    } else if (written < 0 && (errno == EAGAIN || errno == EINTR)) {
      if (Reaped(command) || !GiveWay(command, command->input, POLLOUT)) command->broken = true;
    } else {
      command->broken = true;
    }
  }
}

std::string FinishCommand(Command* command) {
  if (command->pid <= 0) return "";
  // A command that ends with bytes still in the pipe did not read them all.
  while (command->input >= 0 && !command->broken) {
    int unread = 0;
    if (ioctl(command->input, FIONREAD, &unread) != 0 || unread == 0) break;
    if (Reaped(command)) {
      command->broken = true;
    } else if (!GiveWay(command, -1, 0)) {
      return "the printout to " + Quoted(command->line) + " was stopped";
    }
  }
  CloseInput(command);
  if (!WaitForEnd(command)) return "the printout to " + Quoted(command->line) + " was stopped";
  const int status = command->status;
  command->pid = -1;
  if (WIFSIGNALED(status)) {
    return "command " + Quoted(command->line) + " was ended by signal " +
           std::to_string(WTERMSIG(status));
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    return "command " + Quoted(command->line) + " failed with exit status " +
           std::to_string(WEXITSTATUS(status));
  }
  if (command->broken) {
    return "command " + Quoted(command->line) + " stopped reading before the printout ended";
  }
  return "";
}

int RunProgram(const std::vector<std::string>& argv, std::string* output, int limit_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
  int pipe_fds[2] = {-1, -1};
  if (output != nullptr && pipe2(pipe_fds, O_CLOEXEC) != 0) return -1;
  Command command;
  command.line = argv.empty() ? "" : argv[0];
  std::string error;
  command.pid = Spawn(argv, -1, pipe_fds[1], &error);
  if (pipe_fds[1] >= 0) close(pipe_fds[1]);
  if (command.pid < 0) {
    if (pipe_fds[0] >= 0) close(pipe_fds[0]);
    return -1;
  }
  // Its output until it closes it, then its end; each wait gives way.
  bool stopped = false;
  bool timed_out = false;
  bool reading = output != nullptr;
  if (reading) fcntl(pipe_fds[0], F_SETFL, fcntl(pipe_fds[0], F_GETFL) | O_NONBLOCK);
  while (reading || !Reaped(&command)) {
    if (std::chrono::steady_clock::now() >= deadline) {
      timed_out = true;
      End(&command);
      break;
    }
    if (!reading) {
      stopped = !GiveWay(&command, -1, 0);
    } else {
      char buffer[4096];
      const ssize_t got = read(pipe_fds[0], buffer, sizeof buffer);
      if (got > 0) {
        output->append(buffer, static_cast<std::size_t>(got));
      } else if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
        stopped = !GiveWay(&command, pipe_fds[0], POLLIN);
      } else {
        reading = false;
      }
    }
    if (stopped) break;
  }
  if (pipe_fds[0] >= 0) close(pipe_fds[0]);
  if (timed_out) return kTimedOut;
  if (stopped) return -1;
  return WIFEXITED(command.status) ? WEXITSTATUS(command.status) : -1;
}

bool EndWaitedCommand() {
  if (g_waited == nullptr) return false;
  Command* command = g_waited;
  g_waited = nullptr;
  End(command);
  return true;
}

}  // namespace vpc::printer
