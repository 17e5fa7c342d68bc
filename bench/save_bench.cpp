// Saving and loading a large game through the live main scene: 200 garden rows, every plant
// slot planted and every item place hung, 20 stored plants, a long item list. Goal: a save and
// a load each under 2 ms.
//   BM_SaveLargeGame        SaveSystem::SaveGame: snapshot of the live scene, stream, atomic
//                           write with the backup link (into a temporary folder, fsync included)
//   BM_SnapshotLargeGame    the snapshot and the stream alone, no file
//   BM_ReadLargeSave        SaveSystem::LoadGame: the file read and decoded
//   BM_LoadLargeGame        the game controller's creation in a fresh main scene with the large
//                           save: the file read, the rows drawn, every plant, item and stored
//                           plant put back through the play operations (timed from just before
//                           to just after the controller's creation hook)
//   BM_ReopenLargeGame      a whole start of the main scene that loads the large save (scene
//                           built, loaded, first frame with every start hook); BM_ReopenNewGame
//                           is the same start with no save
#include <benchmark/benchmark.h>

#include <chrono>

#include "FullGarden.h"
#include "core/GameController.h"
#include "items/ItemInventory.h"
#include "persistence/GameData.h"
#include "persistence/SaveFormat.h"
#include "persistence/SaveSystem.h"
#include "plants/PlantInventory.h"
#include "platform/headless/HeadlessHost.h"
#include "scene/GameContent.h"
#include "scene/MainScene.h"

namespace verdant {
namespace {

constexpr int kRows = 200;

const GameContent& Content() {
  static const GameContent content = GameContent::Load(GameContent::DefaultFolder());
  return content;
}

void Open(HeadlessHost& host) {
  host.engine().LoadScene("Main", [](Scene& s) { BuildMainScene(s, Content()); });
  host.Frame();
}

// Plays the large game into the host's scene and saves it once.
void BuildLargeGame(HeadlessHost& host) {
  Open(host);
  bench::PlantFullGarden(Content(), kRows);
  Garden* garden = Garden::Instance();
  ItemInventory* items = ItemInventory::Instance();
  for (size_t place = 0; place < garden->items.size(); ++place) {
    ItemPtr item = Content().itemSet[place % Content().itemSet.size()]->GetClone();
    item->SetLevel(1 + static_cast<int32_t>(place % 30));
    item->amount = 1;
    garden->HangItem(item, static_cast<int32_t>(place));
    items->items.push_back(item);
  }
  for (int i = 0; i < 200; ++i) {
    ItemPtr item = Content().itemSet[static_cast<size_t>(i) % Content().itemSet.size()]->GetClone();
    item->SetLevel(2 + i % 29);
    item->amount = 1;
    items->AddItem(item);
  }
  items->RestoreMaterialItems(Content().itemSet);
  PlantInventory* inventory = PlantInventory::Instance();
  for (int32_t s = 0; s < PlantInventory::SPACE; ++s) {
    PlantPtr p = Content().plants[static_cast<size_t>(s * 2)]->GetClone();
    p->SetGeneration(2);
    p->SetLevel(40);
    inventory->AddPlant(p, s);
  }
  host.Frame();
  SaveSystem::SaveGame(*GameController::Instance());
}

void Counters(benchmark::State& state) {
  const GameData data = GameData::From(GameController::Instance()->Managers());
  state.counters["rows"] = static_cast<double>(data.gardenData.plantDatas.size() / 4);
  state.counters["items"] = static_cast<double>(data.itemInventoryData.itemDatas.size());
  state.counters["bytes"] = static_cast<double>(SaveFormat::Write(data).size());
}

void BM_SaveLargeGame(benchmark::State& state) {
  HeadlessHost host;
  BuildLargeGame(host);
  GameController* gc = GameController::Instance();
  for (auto _ : state) {
    if (!SaveSystem::SaveGame(*gc)) state.SkipWithError("the save failed");
  }
  Counters(state);
}
BENCHMARK(BM_SaveLargeGame)->Unit(benchmark::kMillisecond);

void BM_SnapshotLargeGame(benchmark::State& state) {
  HeadlessHost host;
  BuildLargeGame(host);
  GameController* gc = GameController::Instance();
  for (auto _ : state) {
    std::string bytes = SaveFormat::Write(GameData::From(gc->Managers()));
    benchmark::DoNotOptimize(bytes.data());
  }
  Counters(state);
}
BENCHMARK(BM_SnapshotLargeGame)->Unit(benchmark::kMillisecond);

void BM_ReadLargeSave(benchmark::State& state) {
  HeadlessHost host;
  BuildLargeGame(host);
  for (auto _ : state) {
    std::optional<GameData> data = SaveSystem::LoadGame();
    if (!data) state.SkipWithError("the save did not read back");
    benchmark::DoNotOptimize(data);
  }
  Counters(state);
}
BENCHMARK(BM_ReadLargeSave)->Unit(benchmark::kMillisecond);

// Marks the moments around the game controller's creation hook, which loads the game.
struct LoadClock {
  static inline std::chrono::steady_clock::time_point begin, end;
};
struct BeforeLoad : Component {
  void OnCreate() override { LoadClock::begin = std::chrono::steady_clock::now(); }
};
struct AfterLoad : Component {
  void OnCreate() override { LoadClock::end = std::chrono::steady_clock::now(); }
};

void BM_LoadLargeGame(benchmark::State& state) {
  HeadlessHost host;
  BuildLargeGame(host);
  for (auto _ : state) {
    host.engine().LoadScene("Main", [](Scene& s) {
      BuildMainScene(s, Content());
      s.SetExecutionOrder<BeforeLoad>(-1001);  // the controller's creation runs at -1000
      s.SetExecutionOrder<AfterLoad>(-999);
      s.CreateObject("BeforeLoad")->AddComponent<BeforeLoad>();
      s.CreateObject("AfterLoad")->AddComponent<AfterLoad>();
    });
    state.SetIterationTime(std::chrono::duration<double>(LoadClock::end - LoadClock::begin).count());
  }
  if (GameController::Instance()->garden->plants.size() != 4u * kRows)
    state.SkipWithError("the large game did not load");
  Counters(state);
}
BENCHMARK(BM_LoadLargeGame)->UseManualTime()->Unit(benchmark::kMillisecond);

void Reopen(benchmark::State& state, bool withSave) {
  HeadlessHost host;
  if (withSave) BuildLargeGame(host);
  for (auto _ : state) Open(host);
  if (withSave && GameController::Instance()->garden->plants.size() != 4u * kRows) {
    state.SkipWithError("the large game did not load");
  }
  Counters(state);
}
void BM_ReopenLargeGame(benchmark::State& state) { Reopen(state, true); }
void BM_ReopenNewGame(benchmark::State& state) { Reopen(state, false); }
BENCHMARK(BM_ReopenLargeGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReopenNewGame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace verdant

BENCHMARK_MAIN();
