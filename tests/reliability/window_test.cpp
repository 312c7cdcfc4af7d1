// The window closed, and SIGTERM, in the scenes that run in real time in a
// window (the launcher's intro and goodbye, the game's prompt and turns):
// under a virtual X server, the program ends within a second with status
// 130 and leaves the exchange files whole.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/reliability/program_run.h"

namespace reliability {
namespace {

const std::string kAnnLee0 = "Ann\r\nLee\r\n0\r\n";
const std::string kOldOutDat = "Old\r\nName\r\n2\r\n";
const std::string kOldInDat = " 5 \r\n 9 \r\n";
constexpr double kEndWithinMs = 1000;

// One X server for the whole suite.
class VirtualDisplay : public ::testing::Environment {
 public:
  void SetUp() override {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) return;
    // A display number far from the ones other test runs pick first.
    for (int number = 140 + getpid() % 50; number < 240; ++number) {
      const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
      if (access(lock.c_str(), F_OK) == 0 || access(socket.c_str(), F_OK) == 0) continue;
      std::string name(1, ':');
      name += std::to_string(number);
      pid_ = fork();
      if (pid_ == 0) {
        execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
      }
      for (int wait = 0; wait < 100; ++wait) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
          pid_ = -1;
          break;
        }
        if (access(socket.c_str(), F_OK) == 0) {
          display_.swap(name);
          return;
        }
        usleep(50000);
      }
      if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
      }
    }
  }
  void TearDown() override {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  static const std::string& display() { return display_; }

 private:
  pid_t pid_ = -1;
  static std::string display_;
};
std::string VirtualDisplay::display_;
const auto* const kDisplay = ::testing::AddGlobalTestEnvironment(new VirtualDisplay);

enum class End { kCloseWindow, kSigterm };

TEST(WindowFault, ClosedOrTerminatedInEveryRealTimeSceneEndsAtOnce) {
  if (VirtualDisplay::display().empty()) GTEST_SKIP() << "no Xvfb";
  const struct {
    const char* scene;
    bool game;
    bool certificate;
    const char* keys;
    int ready_delay_ms;  // after the ready shot; -1: a fixed time after the start
    int after_start_ms;
  } cases[] = {
      {"launcher: intro", false, false, "", -1, 2500},
      {"launcher: goodbye", false, true, "<Space>n<Up><shot ready><Enter>", 600, 0},
      {"launcher: certificate question", false, true, "<Space><shot ready>", 0, 0},
      {"game: instructions prompt and its tune", true, false, "y<shot ready>", 0, 0},
      {"game: first turn", true, false, "n12<shot ready>", 0, 0},
  };
  double slowest_ms = 0;
  for (const auto& c : cases) {
    for (End end : {End::kCloseWindow, End::kSigterm}) {
      const std::string what =
          std::string(c.scene) + (end == End::kCloseWindow ? ", window closed" : ", SIGTERM");
      Folder folder;
      const std::string out_dat = c.game || c.certificate ? kAnnLee0 : kOldOutDat;
      folder.Write("out.dat", out_dat);
      folder.Write("in.dat", kOldInDat);
      Options options;
      options.keys = c.keys;
      if (c.certificate) options.args = {"x"};
      options.env = {"WORDSKILLS_VIDEO=window", "DISPLAY=" + VirtualDisplay::display(),
                     "SDL_AUDIODRIVER=dummy", "XDG_STATE_HOME=" + folder.root(),
                     // A sanitizer build's leak scan at exit, over the X and
                     // SDL libraries, is not the program's time to end.
                     "ASAN_OPTIONS=detect_leaks=0"};
      if (c.ready_delay_ms < 0) {
        options.terminate_after_ms = c.after_start_ms;
      } else {
        options.terminate_when_ready = true;
        options.ready_delay_ms = c.ready_delay_ms;
      }
      const std::string display = VirtualDisplay::display();
      if (end == End::kCloseWindow) {
        options.end_it = [display](int) {
          const std::string command = "DISPLAY=" + display + " " CLOSE_WINDOW " 'Word Skills'";
          if (std::system(command.c_str()) != 0) std::fprintf(stderr, "no window to close\n");
        };
      }
      const Result run = RunProgram(c.game ? AffixGame() : Launcher(), folder, options);
      EXPECT_EQ(run.status, 130) << what << "\n" << run.out << run.err;
      EXPECT_GE(run.ms_after_signal, 0) << what;
      EXPECT_LT(run.ms_after_signal, kEndWithinMs) << what;
      slowest_ms = std::max(slowest_ms, run.ms_after_signal);
      const std::string left = folder.Read("out.dat");
      EXPECT_TRUE(left == out_dat || left == "Ann\r\nLee\r\n3\r\n") << what << ": " << left;
      EXPECT_EQ(folder.Read("in.dat"), kOldInDat) << what;
      EXPECT_FALSE(folder.Exists("out.tmp")) << what;
      EXPECT_FALSE(folder.Exists("in.dat.tmp")) << what;
    }
  }
  std::printf("slowest end after the close or the signal: %.0f ms\n", slowest_ms);
}

}  // namespace
}  // namespace reliability
