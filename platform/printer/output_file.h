// Writing a whole file so that a failure never costs what was there: a
// regular file (or a new name) is written to a temporary beside it and
// renamed over it only once every byte is out; a device or anything else
// that is not a regular file is written in place. Used by the printer's
// rendered pages and by the tools that write pictures and pages.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vpc {

struct OutputFile {
  std::string path;       // where the bytes belong
  std::string temporary;  // the file being written, or "" when in place
  std::FILE* file = nullptr;
};

// What OutputOpen does with something at the path that is not a regular file.
enum class OutputRule {
  kDevicesInPlace,  // a device or FIFO is written where it is (a printer port, /dev/null)
  kFilesOnly,       // refused, but a link, which is replaced and never written through
  kAlwaysBeside,    // left alone: for OutputCommitFree, which takes a name free for it
};

// Each returns false with one line in *error on failure.
bool OutputOpen(const std::string& path, OutputFile* output, std::string* error,
                OutputRule rule = OutputRule::kDevicesInPlace);
// Closes and puts the file in place (replacing what was there).
bool OutputCommit(OutputFile* output, std::string* error);
// The same, but never over an existing file: the first free name of
// "NAME.ext", "NAME (2).ext", "NAME (3).ext", ... is taken and returned in
// *placed. For a file that is not written through a temporary, *placed is
// its path.
bool OutputCommitFree(OutputFile* output, std::string* placed, std::string* error);
// Closes and removes the temporary; what was at the path stays.
void OutputAbandon(OutputFile* output);

// Writes `bytes` to `path` with the above; the usual case in one call.
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error);

}  // namespace vpc
