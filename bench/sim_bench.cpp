// The balance simulator's speed: a greedy player on a garden of 40 planted slots, in game
// seconds played per second of the machine ("x real time"), frames skipped between wake-ups.
#include <benchmark/benchmark.h>
#include <time.h>

#include "FullGarden.h"
#include "SimGame.h"
#include "Simulation.h"

namespace verdant {
namespace {

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A save of a new game grown to ten rows with every slot planted.
std::string FortySlotSave() {
  SimGame game(SimGame::Settings{});
  bench::PlantFullGarden(GameContent::Load(GameContent::DefaultFolder()), 10);
  game.RunUntil(2.0);
  return game.SaveBytes();
}

void BM_GreedyHourOnFortySlots(benchmark::State& state) {
  RunConfig config;
  config.strategy = "greedy";
  config.untilSeconds = 3600.0;
  config.fromSave = FortySlotSave();
  config.jump = state.range(0) != 0;
  double played = 0.0;
  double cpu = 0.0;
  for (auto _ : state) {
    const double before = ProcessCpuSeconds();
    const RunResult r = RunSimulation(config);
    cpu += ProcessCpuSeconds() - before;
    played += r.endTime;
    state.counters["planted"] = r.rows.empty() ? 0 : r.rows.back().plants;
    state.counters["frames_run"] = static_cast<double>(r.framesRun);
    state.counters["frames_skipped"] = static_cast<double>(r.framesSkipped);
  }
  state.counters["x_real_time"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
  // The same figure by the processor time the runs took (steadier on a busy machine).
  state.counters["x_cpu_time"] = cpu > 0.0 ? played / cpu : 0.0;
}
BENCHMARK(BM_GreedyHourOnFortySlots)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace verdant

BENCHMARK_MAIN();
