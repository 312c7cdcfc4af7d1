// Names that are no regular file, links, folders the programs may not write
// and files without end: each data file the programs read or replace is
// refused with one clear line or written where it belongs, never waited on.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/reliability/reliability_run.h"

namespace reliability {
namespace {

constexpr char kCertificateToMenu[] = "<Space>n<Enter>";
constexpr int kQuick_ms = 5000;  // far longer than any of these runs takes

enum class Prog { kOpening, kCertificate, kGame };

Result RunIn(Prog which, const Folder& folder, int timeout_ms = kQuick_ms) {
  Options options;
  options.timeout_ms = timeout_ms;
  if (which == Prog::kCertificate) options.args = {"x"};
  options.keys = which == Prog::kGame          ? kGameToEnd
                 : which == Prog::kCertificate ? kCertificateToMenu
                                               : kOpeningToMenu;
  return RunProgram(which == Prog::kGame ? AffixGame() : Launcher(), folder, options);
}

TEST(SpecialFile, AFifoOrFolderWhereADataFileBelongsIsRefusedAtOnce) {
  const struct {
    const char* what;
    Prog run;
    const char* name;
    bool folder;  // else a FIFO
    int status;
    const char* report;
  } cases[] = {
      {"out.dat read by the certificate", Prog::kCertificate, "out.dat", false, 0,
       "Error: out.dat is a FIFO, not a regular file"},
      {"in.dat read by the certificate", Prog::kCertificate, "in.dat", false, 0,
       "Error: in.dat is a FIFO, not a regular file"},
      {"out.dat written by the menu", Prog::kOpening, "out.dat", false, 0,
       "Error: Cannot open data file out.dat"},
      {"a picture", Prog::kOpening, "zov_hse.cpr", false, 0,
       "Cannot load picture file zov_hse.cpr: a FIFO, not a regular file"},
      {"a picture that is a folder", Prog::kOpening, "zov_hse.cpr", true, 0,
       "Cannot load picture file zov_hse.cpr: a folder, not a regular file"},
      {"OUT.DAT read by the game", Prog::kGame, "out.dat", false, 1,
       "Error: cannot read the names in OUT.DAT"},
      {"IN.DAT written by the game", Prog::kGame, "in.dat", false, 1, "Error: cannot write IN.DAT"},
  };
  for (const auto& c : cases) {
    Folder folder;
    folder.Write("out.dat", c.run == Prog::kOpening ? kOldOutDat : kAnnLee0);
    folder.Write("in.dat", kOldInDat);
    folder.Remove(c.name);
    if (c.folder) {
      ASSERT_EQ(mkdir(folder.File(c.name).c_str(), 0755), 0);
    } else {
      ASSERT_EQ(mkfifo(folder.File(c.name).c_str(), 0644), 0);
    }
    const Result run = RunIn(c.run, folder);
    EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.out << run.err;
    EXPECT_EQ(Reports(run.out), std::vector<std::string>{c.report}) << c.what << ": " << run.out;
    struct stat info {};
    ASSERT_EQ(lstat(folder.File(c.name).c_str(), &info), 0) << c.what;
    EXPECT_EQ(S_ISFIFO(info.st_mode) || S_ISDIR(info.st_mode), true) << c.what << ": replaced";
  }
}

TEST(SpecialFile, ACertificateReadsOnlyTheStartOfAnOutDatWithoutEnd) {
  const struct {
    const char* what;
    const char* prepare;  // shell, in the folder
    const char* report;   // "" for none
  } cases[] = {
      // Zero bytes and no white space: one word of 2 GB.
      {"a sparse file of 2 GB", "truncate -s 2G out.dat", ""},
      {"a link to /dev/zero", "ln -s /dev/zero out.dat",
       "Error: out.dat is a device, not a regular file"},
  };
  for (const auto& c : cases) {
    Folder folder;
    folder.Remove("out.dat");
    folder.Write("in.dat", kOldInDat);
    const std::string prepare = "cd '" + folder.work() + "' && " + c.prepare;
    ASSERT_EQ(std::system(prepare.c_str()), 0) << c.what;
    const Result run = RunIn(Prog::kCertificate, folder);
    const std::vector<std::string> expected =
        *c.report ? std::vector<std::string>{c.report} : std::vector<std::string>{};
    EXPECT_EQ(Reports(run.out), expected) << c.what << ": " << run.out << run.err;
    EXPECT_EQ(run.status, *c.report ? 0 : 7) << c.what << "\n" << run.err;
    EXPECT_LT(run.wall_ms, 2000) << c.what;
  }
}

// Where no temporary file can be made, or out.dat is a link, the file is
// written in place: the new name and score land where readers look.
TEST(SpecialFile, ExchangeFilesAreWrittenInPlaceWhereNoTemporaryCanBeMade) {
  const struct {
    const char* what;
    Prog run;
    bool read_only_folder;  // else the name is a link to a file elsewhere
  } cases[] = {
      {"out.dat, read-only folder", Prog::kOpening, true},
      {"out.dat, a link", Prog::kOpening, false},
      {"IN.DAT, read-only folder", Prog::kGame, true},
      {"IN.DAT, a link", Prog::kGame, false},
  };
  for (const auto& c : cases) {
    Folder folder;
    const std::string name = c.run == Prog::kGame ? "in.dat" : "out.dat";
    const std::string expected = c.run == Prog::kGame ? " 0 \r\n 0 \r\n" : kAnnLee0;
    folder.Write("out.dat", c.run == Prog::kGame ? kAnnLee0 : kOldOutDat);
    folder.Write("in.dat", kOldInDat);
    const std::string target = c.read_only_folder ? folder.File(name) : folder.root() + "/" + name;
    Options options;
    options.timeout_ms = kQuick_ms;
    options.keys = c.run == Prog::kGame ? kGameToEnd : kOpeningToMenu;
    if (c.read_only_folder) {
      // Run as nobody (root may write into any folder), with copies of the
      // pictures and a file it may write.
      for (const std::string& entry : folder.Entries()) {
        if (entry.ends_with(".cpr")) folder.Write(entry, folder.Read(entry));
      }
      ASSERT_EQ(chmod(target.c_str(), 0666), 0);
      ASSERT_EQ(chmod(folder.work().c_str(), 0555), 0);
      options.as_nobody = true;
    } else {
      // The target beside the work folder holds the old contents.
      ASSERT_EQ(rename(folder.File(name).c_str(), target.c_str()), 0);
      ASSERT_EQ(symlink(target.c_str(), folder.File(name).c_str()), 0);
    }
    const Result run = RunProgram(c.run == Prog::kGame ? AffixGame() : Launcher(), folder, options);
    chmod(folder.work().c_str(), 0755);
    EXPECT_EQ(run.status, c.run == Prog::kGame ? 0 : 7) << c.what << "\n" << run.out << run.err;
    EXPECT_TRUE(Reports(run.out).empty()) << c.what << ": " << run.out;
    EXPECT_EQ(test_common::ReadWhole(target), expected) << c.what;
    if (!c.read_only_folder) {
      struct stat info {};
      ASSERT_EQ(lstat(folder.File(name).c_str(), &info), 0);
      EXPECT_TRUE(S_ISLNK(info.st_mode)) << c.what << ": the link was replaced";
    }
    for (const std::string& entry : folder.Entries()) {
      EXPECT_FALSE(entry.ends_with(".tmp")) << c.what << ": " << entry << " left";
    }
  }
}

}  // namespace
}  // namespace reliability
