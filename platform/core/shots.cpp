// Shots of the screen: NAME.png (shot_png.cpp, or the host's), plus
// NAME.vram (four-colour mode) or NAME.txt (text mode).
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/printer/output_file.h"
#include "platform/video.h"

namespace vpc::core {

namespace {

std::string g_folder;

std::string PathOf(std::string_view name, const char* extension) {
  std::string path = g_folder.empty() ? std::string() : g_folder + "/";
  return path + std::string(name) + extension;
}

bool WriteBytes(const std::string& path, const void* bytes, size_t count, std::string* error) {
  OutputFile output;
  if (!OpenShotFile(path, &output, error)) return false;
  const bool written = std::fwrite(bytes, 1, count, output.file) == count;
  return CommitShotFile(&output, written, error);
}

}  // namespace

// Like every file the machine writes, a shot is written beside its name and
// renamed over it: a link there is replaced, never written through, and
// whoever reads shots never sees half of one. A FIFO, a device or a folder
// at the name is refused rather than waited on.
bool OpenShotFile(const std::string& path, OutputFile* output, std::string* error) {
  std::string why;
  if (OutputOpen(path, output, &why, OutputRule::kFilesOnly)) return true;
  const std::size_t reason = why.find(": ");
  *error = "cannot write the shot " + path;
  if (reason != std::string::npos) error->append(why, reason, std::string::npos);
  return false;
}

bool CommitShotFile(OutputFile* output, bool written, std::string* error) {
  std::string why;
  if (written && OutputCommit(output, &why)) return true;
  OutputAbandon(output);
  *error = "cannot write the shot " + output->path;
  return false;
}

bool ValidShotName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

void SetShotFolder(const std::string& folder) {
  g_folder = folder;
}

bool WriteShot(std::string_view name, std::string* error) {
  std::vector<uint32_t> rgb(static_cast<size_t>(kTextColumns) * 8 * kScreenHeight);
  int width = RenderPicture(rgb.data());
  if (!WriteShotPng(PathOf(name, ".png"), rgb.data(), width, kScreenHeight, error)) return false;
  if (VideoMode() == kModeGraphics) {
    return WriteBytes(PathOf(name, ".vram"), VideoMemory(), kVideoMemorySize, error);
  }
  std::string text;
  const uint8_t* cells = TextMemory();
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      uint8_t code = cells[row * kTextColumns + column];
      text.push_back(code >= 32 && code <= 126 ? static_cast<char>(code) : ' ');
    }
    text.push_back('\n');
  }
  return WriteBytes(PathOf(name, ".txt"), text.data(), text.size(), error);
}

}  // namespace vpc::core
