// Runs the package's programs headless in a folder of their own and reads
// back what they left: files, shots, and the certificate as it should look.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/common/program_run.h"
#include "tests/common/scratch_folder.h"

namespace package_test {

// A scratch folder holding the programs' exchange files.
class Folder : public test_common::ScratchFolder {
 public:
  Folder() : ScratchFolder("package_test_") {}
  // The names of the plain files, sorted, without the picture files.
  std::vector<std::string> ExchangeFiles() const;
};

using RunResult = test_common::RunResult;

// Runs `command` (words, not a shell line) in `folder` with the given
// environment settings added ("NAME=value"); standard output and error are
// kept.
RunResult RunCommand(const std::string& folder, const std::vector<std::string>& command,
                     const std::vector<std::string>& settings);

using test_common::ReadWhole;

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
