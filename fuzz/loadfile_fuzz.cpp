// Arbitrary picture files through LoadFile and UNCOMPRESS, as the launcher
// shows a picture: the block must hold the file's bytes exactly, with its two
// spare bytes, and UNCOMPRESS of the block must stay inside the visible bytes
// of its destination. Files of 32,768 bytes or more end the program by
// design (a test covers that), so they are not given.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fuzz/picture_guard.h"
#include "launcher/gfx/picture_file.h"
#include "platform/machine.h"

namespace gfx = launcher::gfx;

namespace {

[[noreturn]] void Fail() {
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  char folder[] = "/dev/shm/loadfile_fuzz.XXXXXX";
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) std::abort();
  setenv("WORDSKILLS_VIDEO", "headless", 1);
  unsetenv("WORDSKILLS_KEYS");
  vpc::Start(*argc, *argv);
  // UNCOMPRESS reports bad streams on the console, a copy of which goes to
  // standard output.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static fuzzing::GuardedPicture picture;
  static fuzzing::GuardedPicture direct;
  if (size >= static_cast<std::size_t>(gfx::kMaxFileBytes)) return 0;
  std::FILE* file = std::fopen("pic.cpr", "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);

  gfx::FileBlock block;
  gfx::LoadFile("PIC.CPR", &block);
  if (block.data == nullptr || block.length != static_cast<int>(size)) Fail();
  if (size > 0 && std::memcmp(block.data, data, size) != 0) Fail();
  // The two spare bytes belong to the block (ASan checks the reads).
  volatile uint8_t spare = block.data[block.length] ^ block.data[block.length + 1];
  (void)spare;

  picture.Reset(0x00);
  direct.Reset(0x00);
  const int produced = gfx::UNCOMPRESS(block, picture.buffer());
  const gfx::UnpackResult expected =
      gfx::UnpackPicture(data, static_cast<int>(size), direct.buffer());
  if (produced != expected.produced) Fail();
  if (!picture.GuardsIntact()) Fail();
  if (std::memcmp(picture.buffer(), direct.buffer(), gfx::kPictureBufferSize) != 0) Fail();
  gfx::FreeFileBlock(&block);
  if (block.data != nullptr) Fail();
  return 0;
}
