// The picture codec and ShowPicture on the shipped pictures, each beside a
// plain memcpy of the same 16,000 bytes, which runs first: the "x_memcpy"
// counter is the time of one call divided by the time of that copy.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "launcher/gfx/picture_file.h"
#include "launcher/gfx/screen.h"

namespace {

using namespace launcher::gfx;
using Clock = std::chrono::steady_clock;

struct Picture {
  std::string name;
  std::vector<uint8_t> packed;
};

std::vector<Picture> ShippedPictures() {
  std::vector<Picture> pictures;
  for (const auto& entry : std::filesystem::directory_iterator(WORDSKILLS_DATA_DIR)) {
    if (entry.path().extension() != ".cpr") continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
    pictures.push_back({entry.path().filename().string(), bytes});
  }
  std::sort(pictures.begin(), pictures.end(),
            [](const Picture& a, const Picture& b) { return a.name < b.name; });
  return pictures;
}

// One 16,000-byte memcpy, as measured by the first benchmark.
double memcpy_ns = 0;

// Runs `body` in the benchmark loop and sets the ratio to the copy.
template <typename Body>
double Timed(benchmark::State& state, Body body) {
  auto start = Clock::now();
  for (auto _ : state) {
    body();
    benchmark::ClobberMemory();
  }
  double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
              static_cast<double>(state.iterations());
  if (memcpy_ns > 0) state.counters["x_memcpy"] = ns / memcpy_ns;
  state.SetBytesProcessed(state.iterations() * kVisibleBytes);
  return ns;
}

void BM_Memcpy(benchmark::State& state) {
  std::vector<uint8_t> from(kVisibleBytes, 0x5A), to(kVisibleBytes);
  // The last (longest) run of this benchmark sets the copy's time.
  memcpy_ns = 0;
  memcpy_ns = Timed(state, [&] {
    std::memcpy(to.data(), from.data(), kVisibleBytes);
    benchmark::DoNotOptimize(to.data());
  });
}

void BM_Uncompress(benchmark::State& state, const Picture& picture) {
  std::vector<uint8_t> buffer(kPictureBufferSize);
  Timed(state, [&] {
    UNCOMPRESS(picture.packed.data(), static_cast<int>(picture.packed.size()), buffer.data());
    benchmark::DoNotOptimize(buffer.data());
  });
}

void BM_PackPicture(benchmark::State& state, const Picture& picture) {
  std::vector<uint8_t> buffer(kPictureBufferSize), packed(kPackedPictureMaxSize);
  UnpackPicture(picture.packed.data(), static_cast<int>(picture.packed.size()), buffer.data());
  Timed(state, [&] {
    benchmark::DoNotOptimize(PackPicture(buffer.data(), packed.data(), kLongestPeriod));
  });
}

void BM_ShowPicture(benchmark::State& state, const Picture& picture) {
  std::vector<uint8_t> buffer(kPictureBufferSize);
  UnpackPicture(picture.packed.data(), static_cast<int>(picture.packed.size()), buffer.data());
  Timed(state, [&] {
    ShowPicture(buffer.data());
    benchmark::DoNotOptimize(ScreenMemory());
  });
}

}  // namespace

int main(int argc, char** argv) {
  InitGraphics();
  static const std::vector<Picture> pictures = ShippedPictures();
  benchmark::RegisterBenchmark("Memcpy16000", BM_Memcpy);
  for (const Picture& picture : pictures) {
    benchmark::RegisterBenchmark(("Uncompress/" + picture.name).c_str(), BM_Uncompress, picture);
    benchmark::RegisterBenchmark(("PackPicture/" + picture.name).c_str(), BM_PackPicture, picture);
    benchmark::RegisterBenchmark(("ShowPicture/" + picture.name).c_str(), BM_ShowPicture, picture);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
