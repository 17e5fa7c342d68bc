// Writing and reading saves. Goal: the large save (200 garden rows, 500 items) under 2 ms each way.
// The "bytes" counter is the size of the save written.
#include <benchmark/benchmark.h>

#include <string>

#include "../tests/persistence/SaveSamples.h"
#include "persistence/SaveFormat.h"

namespace {

// Each pass encodes the whole game into a fresh string, so the string's allocation and release are
// part of the measured time.
void Write(benchmark::State& state, const verdant::GameData& game) {
  size_t size = 0;
  for (auto _ : state) {
    std::string bytes = verdant::SaveFormat::Write(game);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
  // The library divides this total by elapsed time to report a rate: 1,000 passes over a 500-byte
  // save count as 500,000 bytes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

void Read(benchmark::State& state, const verdant::GameData& game) {
  // Encoded once before the loop, so only decoding is timed.
  const std::string bytes = verdant::SaveFormat::Write(game);
  for (auto _ : state) {
    verdant::SaveResult<verdant::GameData> read = verdant::SaveFormat::Read(bytes);
    // The error marks the run as failed and ends the loop at its next check; the rest of this pass
    // still runs.
    if (!read.Ok()) state.SkipWithError(read.error.ToString().c_str());
    benchmark::DoNotOptimize(read);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// The sample is built before the timed loop starts, and the temporary outlives the call that
// borrows it.
void BM_WriteNewGame(benchmark::State& state) { Write(state, verdant::samples::NewGame()); }
void BM_ReadNewGame(benchmark::State& state) { Read(state, verdant::samples::NewGame()); }
void BM_WriteLargeGame(benchmark::State& state) { Write(state, verdant::samples::LargeGame()); }
void BM_ReadLargeGame(benchmark::State& state) { Read(state, verdant::samples::LargeGame()); }

BENCHMARK(BM_WriteNewGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadNewGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteLargeGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadLargeGame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
