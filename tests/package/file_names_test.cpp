// The launcher names its exchange files "out.dat" and "in.dat", the game
// "OUT.DAT" and "IN.DAT". On a file system that tells the two apart they
// must still meet in one file each, whatever case an old file has: a new
// file gets the lower-case name, an old one keeps its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/package/package_run.h"

namespace package_test {
namespace {

bool CaseSensitive(const Folder& folder) {
  folder.Write("probe", "");
  const bool sensitive = !folder.Exists("PROBE");
  std::remove(folder.File("probe").c_str());
  return sensitive;
}

RunResult RunProgram(const Folder& folder, const std::string& program, const std::string& keys,
                     const std::vector<std::string>& args = {}) {
  folder.Write("keys.txt", keys);
  std::vector<std::string> command = {program};
  command.insert(command.end(), args.begin(), args.end());
  RunResult run = RunCommand(
      folder.path(), command,
      {"WORDSKILLS_VIDEO=headless", "WORDSKILLS_KEYS=keys.txt", "WORDSKILLS_CLOCK_START=10:00:00"});
  std::remove(folder.File("keys.txt").c_str());
  std::remove(folder.File("keys.txt.pos").c_str());
  return run;
}

using Names = std::vector<std::string>;

// The folder's exchange files with their names in lower case, sorted: a
// name that is there twice in two cases shows twice.
Names LowerCase(const Names& names) {
  Names lower;
  for (std::string name : names) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    lower.push_back(name);
  }
  std::sort(lower.begin(), lower.end());
  return lower;
}

// The file of that name in whatever letter case it has (an old file keeps
// its name when a program writes it anew).
std::string ReadAnyCase(const Folder& folder, const std::string& lower_name) {
  for (const std::string& name : folder.ExchangeFiles()) {
    if (LowerCase({name}) == Names{lower_name}) return folder.Read(name);
  }
  return "";
}

struct Start {
  const char* what;
  std::vector<std::pair<const char*, const char*>> files;  // name, bytes
};

class FileNames : public testing::TestWithParam<Start> {};

TEST_P(FileNames, BothProgramsMeetInOneFileEach) {
  Folder folder;
  if (!CaseSensitive(folder)) GTEST_SKIP() << "this file system ignores letter case";
  folder.LinkPictures();
  for (const auto& [name, bytes] : GetParam().files) folder.Write(name, bytes);

  const RunResult menu = RunProgram(folder, LAUNCHER_PROGRAM, "Ann<Enter>Lee<Enter> <Enter>");
  ASSERT_EQ(menu.status, 7) << menu.err;
  EXPECT_EQ(ReadAnyCase(folder, "out.dat"), "Ann\r\nLee\r\n0\r\n");
  const Names both = {"in.dat", "out.dat"};
  EXPECT_EQ(LowerCase(folder.ExchangeFiles()), GetParam().files.empty() ? Names{"out.dat"} : both);

  const RunResult game =
      RunProgram(folder, AFFIXGAME_PROGRAM, "n12<Enter><Enter>n <Enter><Enter>n ");
  ASSERT_EQ(game.status, 0) << game.err;
  const Names with_record = {"in.dat", "out.dat", "play.dat"};  // the game's record for the history
  EXPECT_EQ(LowerCase(folder.ExchangeFiles()), with_record);
  if (GetParam().files.empty()) {
    EXPECT_EQ(folder.ExchangeFiles(), with_record);
  }
  EXPECT_EQ(ReadAnyCase(folder, "out.dat"), "Ann\r\nLee\r\n0\r\n");
  int score = -1;
  int possible = -1;
  ASSERT_TRUE(ParseScoreFile(ReadAnyCase(folder, "in.dat"), &score, &possible));
  EXPECT_EQ(possible, 6);

  // The certificate finds the game's numbers; the quit entry then ends it.
  const RunResult certificate =
      RunProgram(folder, LAUNCHER_PROGRAM, "<shot cert> n<Up><Enter>", {"x"});
  EXPECT_EQ(certificate.status, 8) << certificate.err;
  const std::string shown = ReadWhole(folder.File("cert.vram"));
  const std::vector<uint8_t> expected =
      ExpectedCertificate(WORDSKILLS_DATA_DIR, "Ann", "Lee", 0, score, possible);
  EXPECT_TRUE(shown == std::string(expected.begin(), expected.end()));
  std::remove(folder.File("cert.vram").c_str());
  std::remove(folder.File("cert.png").c_str());
  EXPECT_EQ(LowerCase(folder.ExchangeFiles()), with_record);
  EXPECT_EQ(ReadAnyCase(folder, "out.dat"), "Ann\r\nLee\r\n3\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Folders, FileNames,
    testing::Values(Start{"Empty", {}},
                    Start{"OldUpperCaseFiles",
                          {{"OUT.DAT", "Old\r\nName\r\n1\r\n"}, {"IN.DAT", " 9 \r\n 9 \r\n"}}},
                    Start{"OldLowerCaseScores", {{"in.dat", " 30 \r\n 30 \r\n"}}}),
    [](const testing::TestParamInfo<Start>& info) { return info.param.what; });

}  // namespace
}  // namespace package_test
