// Faults around the real programs: a folder they may not write, a full disk
// while out.dat or IN.DAT is written, a printer that fails, and SIGTERM in
// every scene that waits. Each ends cleanly, and what the child had is kept.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/reliability/reliability_run.h"

namespace reliability {
namespace {

constexpr char kCannotWriteOutDat[] = "Error: Cannot open data file out.dat";
constexpr char kCannotWriteInDat[] = "Error: cannot write IN.DAT";
constexpr char kStayHere[] = "<shot ready><wait 999999999>x";
constexpr double kEndWithin_ms = 1000;

std::vector<std::string> ErrorLines(const std::string& out) {
  std::vector<std::string> errors;
  for (const std::string& line : Lines(out)) {
    const size_t at = line.find("Error");
    if (at != std::string::npos) errors.push_back(line.substr(at));
  }
  return errors;
}

// The four ways the two exchange files get written, each run once.
struct WriteCase {
  const char* what;
  bool game;  // the affix game writing IN.DAT, else the launcher out.dat
};
const WriteCase kWriters[] = {{"launcher, out.dat", false}, {"affix game, IN.DAT", true}};

void PrepareExchangeFiles(const Folder& folder) {
  folder.Write("out.dat", kOldOutDat);
  folder.Write("in.dat", kOldInDat);
}

Result RunWriter(const WriteCase& c, const Folder& folder, bool as_nobody = false) {
  Options options;
  options.keys = c.game ? kGameToEnd : kOpeningToMenu;
  options.as_nobody = as_nobody;
  return RunProgram(c.game ? AffixGame() : Launcher(), folder, options);
}

// A failed write ends with its line and leaves both files as they were.
void ExpectWriteFailedCleanly(const WriteCase& c, const Result& run, const Folder& folder,
                              const std::string& how) {
  const std::string what = std::string(c.what) + ", " + how;
  EXPECT_EQ(run.status, c.game ? 1 : 0) << what << "\n" << run.out << run.err;
  EXPECT_EQ(ErrorLines(run.out),
            std::vector<std::string>{c.game ? kCannotWriteInDat : kCannotWriteOutDat})
      << what << ": " << run.out;
  EXPECT_EQ(folder.Read("out.dat"), kOldOutDat) << what;
  EXPECT_EQ(folder.Read("in.dat"), kOldInDat) << what;
}

// The user nobody may not be let through the folders to the checkout's pictures:
// give it copies in place of the links.
void CopyPictures(const Folder& folder) {
  for (const std::string& name : folder.Entries()) {
    if (name.ends_with(".cpr")) folder.Write(name, folder.Read(name));
  }
}

TEST(Fault, FolderNotWritable) {
  for (const WriteCase& c : kWriters) {
    Folder folder;
    PrepareExchangeFiles(folder);
    CopyPictures(folder);
    // Run as nobody: root may write into any folder.
    ASSERT_EQ(chmod(folder.work().c_str(), 0555), 0);
    const Result run = RunWriter(c, folder, /*as_nobody=*/true);
    chmod(folder.work().c_str(), 0755);
    ExpectWriteFailedCleanly(c, run, folder, "folder read-only");
    EXPECT_FALSE(folder.Exists("out.tmp"));
    EXPECT_FALSE(folder.Exists("in.dat.tmp"));
  }
}

TEST(Fault, LinksPlantedAtTemporaryNamesAreNeverWrittenThrough) {
  // Links at the names temporary files once had, and at the first names a
  // program could try now: the temporary is a file of its own, made fresh.
  for (const WriteCase& c : kWriters) {
    Folder folder;
    PrepareExchangeFiles(folder);
    const std::string victim = folder.root() + "/victim";
    std::FILE* file = std::fopen(victim.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("untouched", file);
    std::fclose(file);
    for (const char* name : {"out.tmp", "in.dat.tmp", "OUT.TMP", "IN.DAT.TMP"}) {
      ASSERT_EQ(symlink(victim.c_str(), folder.File(name).c_str()), 0);
    }
    const Result run = RunWriter(c, folder);
    EXPECT_EQ(run.status, c.game ? 0 : 7) << c.what << "\n" << run.out << run.err;
    EXPECT_EQ(test_common::ReadWhole(victim), "untouched") << c.what;
    EXPECT_EQ(folder.Read(c.game ? "in.dat" : "out.dat"), c.game ? " 0 \r\n 0 \r\n" : kAnnLee0)
        << c.what;
  }
}

// A real, small file system filled to the last block, when this machine
// lets the tests mount one.
class FullFileSystem {
 public:
  explicit FullFileSystem(const std::string& at) : at_(at) {
    if (geteuid() != 0) return;
    if (mount("tmpfs", at.c_str(), "tmpfs", 0, "size=256k,mode=0755") != 0) return;
    mounted_ = true;
  }
  ~FullFileSystem() {
    if (mounted_) umount2(at_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  void Fill() const {
    std::FILE* file = std::fopen((at_ + "/filler").c_str(), "wb");
    if (file == nullptr) return;
    static const char block[4096] = {};
    while (std::fwrite(block, 1, sizeof block, file) == sizeof block && std::fflush(file) == 0) {
    }
    std::fclose(file);
  }

 private:
  std::string at_;
  bool mounted_ = false;
};

TEST(Fault, DiskFullOnARealFileSystem) {
  for (const WriteCase& c : kWriters) {
    Folder folder;
    FullFileSystem disk(folder.work());
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here";
    // The mount hides the picture links: make them again inside it.
    for (const char* name :
         {"chrset.cpr", "zov_shp1.cpr", "zov_shp2.cpr", "zov_hse.cpr", "zov_door.cpr",
          "zov_dor2.cpr", "zov_ins.cpr", "zov_shp3.cpr", "zov_shp4.cpr"}) {
      const std::string from = std::string(WORDSKILLS_DATA_DIR) + "/" + name;
      ASSERT_EQ(symlink(from.c_str(), folder.File(name).c_str()), 0);
    }
    PrepareExchangeFiles(folder);
    disk.Fill();
    const Result run = RunWriter(c, folder);
    ExpectWriteFailedCleanly(c, run, folder, "tmpfs full");
    EXPECT_FALSE(folder.Exists("out.tmp"));
    EXPECT_FALSE(folder.Exists("in.dat.tmp"));
  }
}

TEST(Fault, PrinterDestinationFails) {
  const char* const destinations[] = {
      "/nonexistent-folder/printer.bin",  // cannot be created
      "/dev/full",                        // every write fails
      "|exit 3",                          // the command ends at once, with a failure
      "|cat > /nonexistent-folder/x",     // the command cannot do its work
      "|no-such-command-anywhere",
  };
  for (const char* destination : destinations) {
    Folder folder;
    folder.Write("out.dat", kAnnLee0);
    folder.Write("in.dat", kOldInDat);
    Options options;
    options.args = {"x"};
    options.keys = "<Space>yyx<Enter>";
    options.env = {std::string("WORDSKILLS_PRINTER=") + destination};
    const Result run = RunProgram(Launcher(), folder, options);
    EXPECT_EQ(run.status, 7) << destination << "\n" << run.out << run.err;
    EXPECT_TRUE(ErrorLines(run.out).empty()) << destination << run.out;
    // Reported once, on standard error, as one line (beside what a failing
    // command says itself).
    int reports = 0;
    for (const std::string& line : Lines(run.err)) reports += line.rfind("printer: ", 0) == 0;
    EXPECT_EQ(reports, 1) << destination << ": " << run.err;
    EXPECT_EQ(folder.Read("out.dat"), kAnnLee0) << destination;
    EXPECT_EQ(folder.Read("in.dat"), kOldInDat) << destination;
  }
}

// --- SIGTERM ------------------------------------------------------------

TEST(Fault, SigtermInEveryWaitingSceneEndsAtOnceWithNothingLost) {
  const struct {
    const char* scene;
    bool game;
    bool certificate;
    const char* keys_before;
  } cases[] = {
      {"launcher: first name", false, false, ""},
      {"launcher: last name", false, false, "Ann<Enter>"},
      {"launcher: doorbell", false, false, "Ann<Enter>Lee<Enter>"},
      {"launcher: menu", false, false, "Ann<Enter>Lee<Enter>x"},
      {"launcher: menu, moved", false, false, "Ann<Enter>Lee<Enter>x<Down><Down>"},
      {"launcher: certificate", false, true, ""},
      {"launcher: printout question", false, true, "<Space>"},
      {"launcher: printer ready", false, true, "<Space>yy"},
      {"launcher: menu after the certificate", false, true, "<Space>n"},
      {"game: instructions question", true, false, ""},
      {"game: instructions page", true, false, "y"},
      {"game: level", true, false, "n"},
      {"game: word count", true, false, "n1"},
      {"game: first turn", true, false, "n12"},
  };
  double slowest_ms = 0;
  for (const auto& c : cases) {
    Folder folder;
    folder.Write("out.dat", c.game || c.certificate ? kAnnLee0 : kOldOutDat);
    folder.Write("in.dat", kOldInDat);
    Options options;
    options.keys = std::string(c.keys_before) + kStayHere;
    options.terminate_when_ready = true;
    if (c.certificate) options.args = {"x"};
    const Result run = RunProgram(c.game ? AffixGame() : Launcher(), folder, options);
    ASSERT_TRUE(run.reached_ready) << c.scene << "\n" << run.out << run.err;
    EXPECT_EQ(run.status, 130) << c.scene << "\n" << run.out << run.err;
    EXPECT_LT(run.ms_after_signal, kEndWithin_ms) << c.scene;
    slowest_ms = std::max(slowest_ms, run.ms_after_signal);
    EXPECT_EQ(folder.Read("out.dat"), c.game || c.certificate ? kAnnLee0 : kOldOutDat) << c.scene;
    EXPECT_EQ(folder.Read("in.dat"), kOldInDat) << c.scene;
    EXPECT_FALSE(folder.Exists("out.tmp")) << c.scene;
    EXPECT_FALSE(folder.Exists("in.dat.tmp")) << c.scene;
  }
  std::printf("slowest end after the signal: %.0f ms\n", slowest_ms);
}

TEST(Fault, SigtermAtAnyMomentLeavesTheExchangeFilesWholeOldOrNew) {
  std::mt19937 random(20261221);
  for (int run_number = 0; run_number < 24; ++run_number) {
    const bool game = run_number % 2 == 1;
    Folder folder;
    PrepareExchangeFiles(folder);
    Options options;
    options.keys = game ? kGameToEnd : kOpeningToMenu;
    options.end_after_ms = std::uniform_int_distribution<int>(0, 120)(random);
    const Result run = RunProgram(game ? AffixGame() : Launcher(), folder, options);
    const std::string what = std::string(game ? "game" : "launcher") + " after " +
                             std::to_string(options.end_after_ms) + " ms";
    // It ended on its own or through the signal, never any other way. A
    // signal before the program has set up its handling (while it is still
    // being loaded) ends it the default way, before it touched any file.
    const bool before_start = run.signal == SIGTERM;
    EXPECT_TRUE(run.status == 130 || run.status == (game ? 0 : 7) || before_start)
        << what << ": " << run.status << run.err;
    const std::string out_dat = folder.Read("out.dat");
    const std::string in_dat = folder.Read("in.dat");
    if (game) {
      EXPECT_EQ(out_dat, kOldOutDat) << what;
      EXPECT_TRUE(in_dat == kOldInDat || in_dat == " 0 \r\n 0 \r\n") << what << ": " << in_dat;
    } else {
      EXPECT_TRUE(out_dat == kOldOutDat || out_dat == kAnnLee0) << what << ": " << out_dat;
      EXPECT_EQ(in_dat, kOldInDat) << what;
    }
    EXPECT_FALSE(folder.Exists("out.tmp")) << what;
    EXPECT_FALSE(folder.Exists("in.dat.tmp")) << what;
  }
}

}  // namespace
}  // namespace reliability
