// The affix game's reading of OUT.DAT on arbitrary files: comma fields end at
// a comma or a line end, never hold a line end, and always move forward; the
// names the game takes are the first two fields; and the greeting line with
// whatever first name the file gives prints without harm.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "affixgame/game.h"
#include "platform/machine.h"
#include "platform/screen4.h"
#include "platform/video.h"

namespace {

constexpr std::size_t kPlayerFileLimit = 64 * 1024;  // what the game reads of the file

[[noreturn]] void Fail() {
  std::abort();
}

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  char folder[] = "/dev/shm/outdat_fuzz.XXXXXX";
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) std::abort();
  setenv("WORDSKILLS_VIDEO", "headless", 1);
  unsetenv("WORDSKILLS_KEYS");
  vpc::Start(*argc, *argv);
  vpc::screen4::Init();
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  std::string fields[2];
  int count = 0;
  std::size_t pos = 0;
  std::string field;
  while (true) {
    const std::size_t before = pos;
    if (!affixgame::ReadCommaField(text, &pos, &field)) {
      // Only blanks and line ends were left.
      for (std::size_t i = before; i < text.size(); ++i) {
        if (!IsBlank(text[i]) && !IsLineEnd(text[i])) Fail();
      }
      break;
    }
    if (pos <= before || pos > text.size()) Fail();
    std::size_t start = before;
    while (start < text.size() && (IsBlank(text[start]) || IsLineEnd(text[start]))) ++start;
    const bool quoted = text[start] == '"';
    for (char c : field) {
      if (IsLineEnd(c)) Fail();
      if (quoted && c == '"') Fail();
      if (!quoted && c == ',') Fail();
    }
    if (!quoted && !field.empty() && (IsBlank(field.front()) || IsBlank(field.back()))) Fail();
    if (!quoted && text.substr(start, field.size()) != field) Fail();
    if (count < 2 && pos <= kPlayerFileLimit) fields[count] = field;
    ++count;
  }

  std::FILE* file = std::fopen("out.dat", "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
  std::string first = "unchanged";
  std::string last = "unchanged";
  const bool read = affixgame::ReadPlayerFile(&first, &last);
  if (size <= kPlayerFileLimit) {
    if (read != (count >= 2)) Fail();
    if (read && (first != fields[0] || last != fields[1])) Fail();
  }
  if (!read && (first != "unchanged" || last != "unchanged")) Fail();

  // The greeting, as the opening dialogue prints it: the gaps of the display
  // memory stay as they were (clear), however long or odd the name.
  if (read) {
    vpc::screen4::Locate(8, 2);
    vpc::screen4::Print("OK, " + first.substr(0, 512) + ", let's get started!", true);
    const uint8_t* memory = vpc::VideoMemory();
    static const uint8_t kClearGap[192] = {};
    if (std::memcmp(memory + 8000, kClearGap, sizeof kClearGap) != 0 ||
        std::memcmp(memory + 16192, kClearGap, sizeof kClearGap) != 0) {
      Fail();
    }
  }
  return 0;
}
