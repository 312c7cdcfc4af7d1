// The picture codec and ShowPicture on the shipped pictures, each beside a
// plain memcpy of the same 16,000 bytes run in turns with it: the
// "x_memcpy" counter is the time of one call divided by that of one copy.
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

constexpr int kBatch = 16;  // calls between two looks at the clock

// Runs `body` in batches, each followed by a batch of the plain 16,000-byte
// memcpy, so that a change of clock speed or a neighbour's load weighs on
// both alike. The benchmark's time is a batch's; "call_ns" is one call's,
// "x_memcpy" that over one copy's in the same run.
template <typename Body>
void Timed(benchmark::State& state, Body body) {
  std::vector<uint8_t> from(kVisibleBytes, 0x5A), to(kVisibleBytes);
  double body_ns = 0;
  double copy_ns = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    for (int i = 0; i < kBatch; ++i) {
      body();
      benchmark::ClobberMemory();
    }
    auto middle = Clock::now();
    for (int i = 0; i < kBatch; ++i) {
      std::memcpy(to.data(), from.data(), kVisibleBytes);
      benchmark::DoNotOptimize(to.data());
      benchmark::ClobberMemory();
    }
    auto end = Clock::now();
    const double batch_ns = std::chrono::duration<double, std::nano>(middle - start).count();
    body_ns += batch_ns;
    copy_ns += std::chrono::duration<double, std::nano>(end - middle).count();
    state.SetIterationTime(batch_ns / 1e9);
  }
  state.counters["call_ns"] = body_ns / static_cast<double>(state.iterations() * kBatch);
  if (copy_ns > 0) state.counters["x_memcpy"] = body_ns / copy_ns;
  state.SetBytesProcessed(state.iterations() * kBatch * kVisibleBytes);
}

void BM_Memcpy(benchmark::State& state) {
  std::vector<uint8_t> from(kVisibleBytes, 0x5A), to(kVisibleBytes);
  Timed(state, [&] {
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
  benchmark::RegisterBenchmark("Memcpy16000", BM_Memcpy)->UseManualTime();
  for (const Picture& picture : pictures) {
    benchmark::RegisterBenchmark(("Uncompress/" + picture.name).c_str(), BM_Uncompress, picture)
        ->UseManualTime();
    benchmark::RegisterBenchmark(("PackPicture/" + picture.name).c_str(), BM_PackPicture, picture)
        ->UseManualTime();
    benchmark::RegisterBenchmark(("ShowPicture/" + picture.name).c_str(), BM_ShowPicture, picture)
        ->UseManualTime();
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
