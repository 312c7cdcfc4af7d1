// Shots of the screen: NAME.png (shot_png.cpp, or the host's), plus
// NAME.vram (four-colour mode) or NAME.txt (text mode).
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/video.h"

namespace vpc::core {

namespace {

std::string g_folder;

std::string PathOf(std::string_view name, const char* extension) {
  std::string path = g_folder.empty() ? std::string() : g_folder + "/";
  return path + std::string(name) + extension;
}

bool WriteBytes(const std::string& path, const void* bytes, size_t count, std::string* error) {
  std::FILE* out = OpenShotFile(path);
  bool ok = out && std::fwrite(bytes, 1, count, out) == count;
  if (out && std::fclose(out) != 0) ok = false;
  if (!ok) *error = "cannot write the shot " + path;
  return ok;
}

}  // namespace

// A shot may go to a FIFO that someone reads: opening it waits for the
// reader, and a stop signal meanwhile ends the program, not the shot.
std::FILE* OpenShotFile(const std::string& path) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out && errno == EINTR) ExitIfSignalled();
  return out;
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
