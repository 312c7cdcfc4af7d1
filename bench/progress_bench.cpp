// The progress report from a large history: a school's machine after years
// of thirty children playing, 100,000 lines. Reading it and one child's
// report together should take well under 2 s.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tools/progress/history.h"
#include "tools/progress/report.h"

namespace {

constexpr int kLines = 100000;
constexpr int kChildren = 30;

// The history file, written once.
const std::string& HistoryFile() {
  static const std::string path = [] {
    const std::string file = "/tmp/progress_bench_" + std::to_string(getpid()) + ".csv";
    std::FILE* out = std::fopen(file.c_str(), "w");
    std::fputs(progress::kHistoryHeader, out);
    const char* const games[] = {"Prefixes & Suffixes", "Zov-A-Betical Order", "Compound Words"};
    for (int i = 0; i < kLines; ++i) {
      const int day = i / 60;
      const int first = i % 6;  // words right at the first try, of 5
      std::fprintf(out, "%04d-%02d-%02d,1%d:%02d:00,Child%d,Lee,%s,%d,5,5,%d,0,%d,15,120,no,%s\n",
                   2020 + day / 336, 1 + day / 28 % 12, 1 + day % 28, i % 10, i % 60, i % kChildren,
                   games[i % 3], 1 + i % 3, first, 3 * first, i % 7 == 0 ? "doghouse" : "");
    }
    std::fclose(out);
    return file;
  }();
  return path;
}

void BM_ReadHistoryAndReportOneChild(benchmark::State& state) {
  const std::string& path = HistoryFile();
  for (auto _ : state) {
    progress::History history;
    std::string error;
    if (!progress::ReadHistory(path, &history, &error)) state.SkipWithError(error.c_str());
    std::vector<progress::Game> games;
    for (const progress::Game& game : history.games) {
      if (progress::ChildOf(game) == "Child7 Lee") games.push_back(game);
    }
    std::FILE* out = std::fopen("/dev/null", "wb");
    if (!progress::WriteReport("Child7 Lee", games, progress::kA4, "bench", out, &error)) {
      state.SkipWithError(error.c_str());
    }
    std::fclose(out);
    benchmark::DoNotOptimize(games.size());
  }
}
BENCHMARK(BM_ReadHistoryAndReportOneChild)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::remove(HistoryFile().c_str());
  return 0;
}
