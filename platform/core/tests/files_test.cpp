// DOS names map to files in the current folder whatever their case.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/tests/platform_test_util.h"
#include "platform/files.h"

namespace {

// DosPath and DosOpen are given bare names here, which resolve in the current folder, so each test
// makes its own scratch folder current. TearDown runs before the members are destroyed, so the
// process has left the folder by the time folder_ goes.
class FilesTest : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.path());
  }
  void TearDown() override { std::filesystem::current_path(previous_); }
  test_common::ScratchFolder folder_;
  std::filesystem::path previous_;
};

TEST_F(FilesTest, ExistingFileIsFoundWhateverTheCase) {
  folder_.Write("Out.Dat", "Ann\n");
  EXPECT_EQ(vpc::DosPath("OUT.DAT"), "Out.Dat");
  EXPECT_EQ(vpc::DosPath("out.dat"), "Out.Dat");
  std::FILE* in = vpc::DosOpen("OUT.DAT", "r");
  ASSERT_NE(in, nullptr);
  char line[8] = {};
  EXPECT_NE(std::fgets(line, sizeof line, in), nullptr);
  std::fclose(in);
  EXPECT_STREQ(line, "Ann\n");
}

TEST_F(FilesTest, NewFilesGetLowerCaseNames) {
  EXPECT_EQ(vpc::DosPath("IN.DAT"), "in.dat");
  std::FILE* out = vpc::DosOpen("IN.DAT", "w");
  ASSERT_NE(out, nullptr);
  std::fputs("9\n30\n", out);
  std::fclose(out);
  EXPECT_TRUE(folder_.Exists("in.dat"));
  EXPECT_FALSE(folder_.Exists("IN.DAT"));
  // Both names go through the mapping: "in.DAT" finds the existing in.dat, while "Other.Dat"
  // matches nothing on disk and so becomes "other.dat".
  EXPECT_EQ(std::rename(vpc::DosPath("in.DAT").c_str(), vpc::DosPath("Other.Dat").c_str()), 0);
  EXPECT_TRUE(folder_.Exists("other.dat"));
  EXPECT_EQ(vpc::DosRemove("OTHER.DAT"), 0);
  EXPECT_FALSE(folder_.Exists("other.dat"));
}

TEST_F(FilesTest, SeveralSpellingsOnDiskChooseTheSameOneEveryTime) {
  // The lower-case one, which the programs create, whichever spelling asks;
  // without it the exact one, else the first in order.
  folder_.Write("OUT.DAT", "upper");
  folder_.Write("Out.dat", "mixed");
  EXPECT_EQ(vpc::DosPath("OUT.DAT"), "OUT.DAT");
  // No exact match and no lower-case file exist yet, so order decides: 'U' sorts before 'u', which
  // puts OUT.DAT ahead of Out.dat.
  EXPECT_EQ(vpc::DosPath("oUT.dat"), "OUT.DAT");
  folder_.Write("out.dat", "lower");
  for (const char* name : {"OUT.DAT", "out.dat", "Out.dat", "oUT.dat"}) {
    EXPECT_EQ(vpc::DosPath(name), "out.dat") << name;
  }
}

TEST_F(FilesTest, TwoProgramsReplacingOneFileNeverTearIt) {
  // Each writer's temporary file is its own: a reader always finds one
  // writer's bytes whole, and no temporary file is left.
  const std::string bytes[2] = {" 3 \r\n 6 \r\n", " 27 \r\n 30 \r\n plus a longer tail\r\n"};
  // The file has to exist before the writers start, or the reader's first look could find nothing.
  ASSERT_TRUE(vpc::ReplaceDataFile("IN.DAT", bytes[0]));
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = fork();
    ASSERT_GE(writers[w], 0);
    if (writers[w] == 0) {
      for (int i = 0; i < 100; ++i) {
        // _exit ends the child without running the test's destructors or flushing output buffers
        // copied from the parent.
        if (!vpc::ReplaceDataFile("IN.DAT", bytes[w])) _exit(1);
      }
      _exit(0);
    }
  }
  int torn = 0;
  for (int i = 0; i < 200; ++i) {
    const std::string seen = folder_.Read("in.dat");
    // The comparison adds 1 for a read that equals neither writer's bytes.
    torn += seen != bytes[0] && seen != bytes[1];
  }
  // Both writers must have ended before the entries are counted, since a replacement under way may
  // have its temporary file in the folder.
  for (pid_t writer : writers) {
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(FilesTest, NamesWithAFolderAreTakenAsTheyStand) {
  EXPECT_EQ(vpc::DosPath("sub/OUT.DAT"), "sub/OUT.DAT");
}

}  // namespace
