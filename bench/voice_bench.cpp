// How soon a word is heard: the time from the program's Say (as the pointer
// comes to a list entry) to the word's first audible sample at the audio
// device's output, its buffer included, on the whole virtual PC in a
// window. Each iteration's time is that latency (manual time); a word is
// said every 300 ms of the program's clock, cutting the one before, as a
// child moving the pointer down a list does.
//   voice_bench                        the default audio device
//   SDL_AUDIODRIVER=disk voice_bench   without one (SDL writes a file)
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

#include "platform/clock.h"
#include "platform/host/audio.h"
#include "platform/machine.h"
#include "platform/speech.h"

namespace {

constexpr uint64_t kBetweenWords_us = 300000;
const char* const kWords[] = {"grasshopper", "sunflower", "butterfly", "B", "rainbow"};

void BM_WordHeardAfterSay(benchmark::State& state) {
  if (!vpc::audio::AudioIsOpen()) {
    state.SkipWithError("no audio device");
    return;
  }
  int next = 0;
  uint64_t worst_us = 0;
  for (auto _ : state) {
    vpc::Say(kWords[next++ % 5]);
    vpc::DelayMicros(kBetweenWords_us);
    const uint64_t latency_us = vpc::audio::AudioLastSpeechLatencyMicros();
    worst_us = latency_us > worst_us ? latency_us : worst_us;
    state.SetIterationTime(static_cast<double>(latency_us) / 1e6);
  }
  state.counters["worst_ms"] = static_cast<double>(worst_us) / 1000.0;
}
BENCHMARK(BM_WordHeardAfterSay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

int main(int argc, char** argv) {
  setenv("WORDSKILLS_VOICE", "on", 1);
  vpc::Start(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  vpc::Exit(0);
}
