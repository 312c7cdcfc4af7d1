/*
 * Gives a test its own temporary folder, helpers to fill and inspect it, and removal at the end of
 * the object's life unless the test has failed. File names are resolved against path_, the folder
 * the programs work in, while cleaning up acts on root_, which is the same folder or its parent.
 */
#include "tests/common/scratch_folder.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace test_common {

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ScratchFolder::ScratchFolder(const std::string& prefix, const std::string& subfolder) {
  std::string pattern = "/tmp/" + prefix + "XXXXXX";
  // mkdtemp replaces the six X's in place, which is why it gets the string's own buffer.
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  root_ = pattern;
  path_ = root_;
  if (!subfolder.empty()) {
    path_ = root_ + "/" + subfolder;
    if (mkdir(path_.c_str(), 0755) != 0) {
      std::perror("mkdir");
      std::abort();
    }
  }
}

ScratchFolder::~ScratchFolder() {
  // Asks about the test as it stands when the folder goes, so a failure recorded after that does
  // not keep the files.
  if (testing::Test::HasFailure()) {
    std::fprintf(stderr, "files of the failed test kept in %s\n", root_.c_str());
    return;
  }
  // A test may have taken the write permission away.
  const std::string command = "chmod -R u+rwx '" + root_ + "' 2>/dev/null; rm -rf '" + root_ + "'";
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "cannot remove %s\n", root_.c_str());
}

void ScratchFolder::Write(const std::string& name, const std::string& bytes) const {
  // LinkData and LinkPictures leave links into the data folder; opening one for writing would
  // empty the shared file behind it.
  Remove(name);
  std::ofstream(File(name), std::ios::binary) << bytes;
}

std::string ScratchFolder::Read(const std::string& name) const {
  return ReadWhole(File(name));
}

bool ScratchFolder::Exists(const std::string& name) const {
  struct stat info {};
  return lstat(File(name).c_str(), &info) == 0;
}

void ScratchFolder::Remove(const std::string& name) const {
  // The result is ignored, so removing a missing name is no error; Write depends on that for new
  // files.
  unlink(File(name).c_str());
}

std::vector<std::string> ScratchFolder::Entries() const {
  std::vector<std::string> names;
  if (DIR* dir = opendir(path_.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  // readdir promises no order, and sorting lets tests compare the list directly.
  std::sort(names.begin(), names.end());
  return names;
}

void ScratchFolder::LinkPictures() const {
  DIR* data = opendir(WORDSKILLS_DATA_DIR);
  if (data == nullptr) {
    ADD_FAILURE() << "no data folder " << WORDSKILLS_DATA_DIR;
    return;
  }
  while (const dirent* entry = readdir(data)) {
    const std::string name = entry->d_name;
    if (!name.ends_with(".cpr")) continue;
    const std::string from = std::string(WORDSKILLS_DATA_DIR) + "/" + name;
    // A name already in the folder makes symlink fail and the test with it, so link first and
    // replace single files with Write afterwards.
    if (symlink(from.c_str(), File(name).c_str()) != 0) ADD_FAILURE() << "cannot link " << name;
  }
  closedir(data);
}

void ScratchFolder::LinkData(const std::string& name) const {
  const std::string from = std::string(WORDSKILLS_DATA_DIR) + "/" + name;
  if (symlink(from.c_str(), File(name).c_str()) != 0) ADD_FAILURE() << "cannot link " << name;
}

}  // namespace test_common
