// Frame cost of the engine's core loop, headless.
#include <benchmark/benchmark.h>

#include "engine/Scene.h"
#include "platform/headless/HeadlessHost.h"

namespace verdant {
namespace {

class Waiter : public Component {
 public:
  Routine Wait(float seconds) {
    while (true) co_await WaitForSeconds{seconds};
  }
};

// 10,000 live routines each waiting on game time with staggered periods, so a few are due every
// frame, as the income ticks of a large garden are.
void BM_FrameWith10kWaitingRoutines(benchmark::State& state) {
  HeadlessHost host;
  host.engine().LoadScene("bench", [](Scene& s) {
    for (int i = 0; i < 100; ++i) {
      auto* w = s.CreateObject("w")->AddComponent<Waiter>();
      (void)w;
    }
  });
  Scene& s = *host.engine().ActiveScene();
  int n = 0;
  for (SceneObject* o : s.Roots()) {
    auto* w = o->GetComponent<Waiter>();
    for (int k = 0; k < 100; ++k) w->StartRoutine(w->Wait(1.0f + static_cast<float>(n++ % 600) / 60.0f));
  }
  host.Frames(120);  // warm up
  for (auto _ : state) host.Frame();
  state.counters["routines"] = static_cast<double>(s.Routines().LiveCount());
}
BENCHMARK(BM_FrameWith10kWaitingRoutines)->Unit(benchmark::kMicrosecond);

void BM_EmptySceneFrame(benchmark::State& state) {
  HeadlessHost host;
  host.engine().LoadScene("empty", [](Scene&) {});
  for (auto _ : state) host.Frame();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EmptySceneFrame);

}  // namespace
}  // namespace verdant

BENCHMARK_MAIN();
