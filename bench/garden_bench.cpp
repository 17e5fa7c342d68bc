// An hour of idle play, headless: the real main scene built from the shipped data, ten garden
// rows with a plant in each of their forty slots, every slot paying its income tick once a
// second, stepped at 60 frames a second with nothing drawn. Reports the real seconds one hour
// of game time takes.
#include <benchmark/benchmark.h>

#include "FullGarden.h"
#include "core/Player.h"
#include "engine/Scene.h"
#include "garden/GardenPlantSlotUI.h"
#include "garden/GardenUI.h"
#include "platform/headless/HeadlessHost.h"
#include "scene/GameContent.h"
#include "scene/MainScene.h"

namespace verdant {
namespace {

constexpr int kRows = 10;
constexpr int kFramesPerHour = 60 * 60 * 60;

const GameContent& Content() {
  static const GameContent content = GameContent::Load(GameContent::DefaultFolder());
  return content;
}

// A ten-row garden, every slot planted and ticking.
void BuildGarden(HeadlessHost& host) {
  host.engine().LoadScene("Main", [](Scene& s) { BuildMainScene(s, Content()); });
  host.Frame();
  bench::PlantFullGarden(Content(), kRows);
  host.Frame();
}

void BM_GardenHour(benchmark::State& state) {
  HeadlessHost host;
  BuildGarden(host);
  Player* player = Player::Instance();
  int ticking = 0;
  for (GardenPlantSlotUI* s : GardenUI::Instance()->gardenPlantSlots) ticking += s->IsTicking() ? 1 : 0;
  if (ticking != 4 * kRows) state.SkipWithError("not every slot is ticking");
  const int64_t gold = player->gold;
  for (auto _ : state) host.Frames(kFramesPerHour);
  state.counters["slots"] = ticking;
  state.counters["objects"] = static_cast<double>(host.engine().ActiveScene()->ObjectCount());
  state.counters["gold_per_hour"] =
      benchmark::Counter(static_cast<double>(player->gold - gold) / static_cast<double>(state.iterations()));
  state.counters["frames_per_s"] =
      benchmark::Counter(static_cast<double>(kFramesPerHour), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GardenHour)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace verdant

BENCHMARK_MAIN();
