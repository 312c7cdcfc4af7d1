// A fresh folder under /tmp for the files of one test that runs the real
// programs: they work in it, and the test reads back what they left.
#pragma once

#include <string>
#include <vector>

namespace test_common {

// The whole contents of a file; empty when it cannot be read.
std::string ReadWhole(const std::string& path);

class ScratchFolder {
 public:
  // /tmp/<prefix>XXXXXX; with a `subfolder`, the programs work in that
  // folder inside it, and root() leaves room beside it for what must not
  // show among their files.
  explicit ScratchFolder(const std::string& prefix = "wordskills_test_",
                         const std::string& subfolder = "");
  // Removed, unless the test failed: then it is kept and named.
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& root() const { return root_; }
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // Replaces a link of that name rather than writing through it.
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  // Links count, even ones that lead nowhere.
  bool Exists(const std::string& name) const;
  void Remove(const std::string& name) const;
  // The names in the folder, sorted, without "." and "..".
  std::vector<std::string> Entries() const;
  // Links to every picture file of the data folder, as the driver makes.
  void LinkPictures() const;
  // A link to one file of the data folder.
  void LinkData(const std::string& name) const;

 private:
  std::string root_;
  std::string path_;
};

}  // namespace test_common
