// The key-script parser on arbitrary scripts, loaded as the programs load
// WORDSKILLS_KEYS. A refused script gives one non-empty line (it goes to
// standard error as the only message); an accepted one has an item for
// every byte that is not a line end, its .pos hand-over names the offset of
// a real item (or the length, when there is none), and loading again from
// that offset gives the same offset.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/core.h"

namespace {

constexpr char kScript[] = "keys.txt";
constexpr char kPos[] = "keys.txt.pos";

[[noreturn]] void Fail() {
  std::abort();
}

// The offset in the .pos file, or -1 when there is none.
long ReadPos() {
  std::FILE* file = std::fopen(kPos, "r");
  if (file == nullptr) return -1;
  long offset = -1;
  if (std::fscanf(file, "%ld", &offset) != 1) Fail();
  std::fclose(file);
  return offset;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/dev/shm/keyscript_fuzz.XXXXXX";
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::remove(kPos);
  std::FILE* file = std::fopen(kScript, "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);

  std::string error;
  if (!vpc::core::ScriptLoad(kScript, &error)) {
    if (error.empty() || error.find_first_of("\r\n") != std::string::npos) Fail();
    if (vpc::core::ScriptActive()) Fail();
    return 0;
  }
  if (!vpc::core::ScriptActive()) Fail();
  bool has_item = false;
  for (std::size_t i = 0; i < size; ++i)
    has_item = has_item || (data[i] != '\r' && data[i] != '\n');
  if (vpc::core::ScriptUsedUp() == has_item) Fail();

  vpc::core::ScriptWritePos();
  const long offset = ReadPos();
  // Used up (no item at all), the offset is the script's length.
  if (!has_item) {
    if (offset != static_cast<long>(size)) Fail();
    return 0;
  }
  if (offset < 0 || static_cast<std::size_t>(offset) >= size) Fail();
  if (data[offset] == '\r' || data[offset] == '\n') Fail();

  // The next program starts where this one stopped.
  if (!vpc::core::ScriptLoad(kScript, &error)) Fail();
  vpc::core::ScriptWritePos();
  if (ReadPos() != offset) Fail();
  vpc::core::ScriptReset();
  return 0;
}
