// Runs the package's programs headless in a folder of their own and reads
// back what they left: files, shots, and the certificate as it should look.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace package_test {

// A fresh temporary folder, removed at the end unless a test failed.
class Folder {
 public:
  Folder();
  ~Folder();
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;
  // The names of the plain files, sorted, without the picture files.
  std::vector<std::string> ExchangeFiles() const;
  // Links the data files in, as the driver does.
  void LinkDataFiles() const;

 private:
  std::string path_;
};

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
  double wall_s = 0;
};

// Runs `command` (words, not a shell line) in `folder` with the given
// environment settings added ("NAME=value"); standard output and error are
// kept.
RunResult RunCommand(const std::string& folder, const std::vector<std::string>& command,
                     const std::vector<std::string>& settings);

std::string ReadWhole(const std::string& path);

// The two numbers of an in.dat as the game writes them, or false.
bool ParseScoreFile(const std::string& bytes, int* score, int* possible);

// The certificate screen for the names, the game and the numbers: the
// picture zov_cert.cpr with the texts drawn over it, as display memory.
// `data` is a folder holding the picture files.
std::vector<uint8_t> ExpectedCertificate(const std::string& data, const char* first,
                                         const char* last, int game_index, int score, int possible);
// The printer's bytes for the same certificate on paper.
std::vector<uint8_t> ExpectedPrintout(const std::string& data, const char* first, const char* last,
                                      int game_index, int score, int possible);

// Width and height from a PNG file's header, or false.
bool PngSize(const std::string& path, int* width, int* height);

}  // namespace package_test
