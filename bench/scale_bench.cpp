// How the game's cost grows with the garden and the item list: the real main scene from the
// shipped data on SDL's software renderer in a hidden 540x960 window, a benchmark garden (every
// slot planted and hung, 20 stored plants) of R rows and an item list of N upgraded copies,
// saved once and then measured. Each case runs in a child process of its own, so its peak
// memory is its own. The counters (medians where a case repeats):
//   frame_ms    CPU of one whole frame (step and a full draw) with the camera where a player starts
//   idle_pct    CPU of ten seconds of play at 60 frames a second drawn as the game draws them
//               (through its FrameFilter, which skips frames that show nothing new), as a share
//               of one core
//   peak_MiB    the child's peak resident memory
//   restore_ms  the game controller's creation in a fresh main scene: the save read and every
//               row, plant, item and stored plant put back
//   reopen_ms   a whole start of the main scene with the save: built, loaded, first frame
//               stepped and drawn (no splash, so none of its waits)
// BM_HugeGardenFrame builds a 4,000-row garden directly in the scene (no save, no expansion
// taps) and measures one whole frame: the cost of rows that are off screen.
// BM_LongGameCaches plays the long real game (20 rows, 3,000 items) for thirty minutes of game
// time, stepped and drawn as fast as it goes, and reports what the label, picture and scaled
// copy caches then hold, with the peak memory of the whole run.
// Needs a display: run it under scripts/with-xvfb.sh where there is no screen. For a profile of
// the 4,000-row frame alone, VERDANT_HUGE_FRAMES=N measures N frames instead of nine; for one of
// idle play, VERDANT_IDLE_FRAMES=N plays N frames instead of 600.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

#include "FullGarden.h"
#include "core/GameController.h"
#include "garden/Garden.h"
#include "garden/GardenUI.h"
#include "garden/TopCloud.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "items/ItemInventory.h"
#include "persistence/SaveSystem.h"
#include "plants/PlantInventory.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/sdl/AssetLibrary.h"
#include "platform/sdl/FrameFilter.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextCache.h"
#include "scene/GameContent.h"
#include "scene/MainScene.h"

namespace verdant {
namespace {

struct Figures {
  bool ok = false;
  double frameMs = 0, idlePct = 0, restoreMs = 0, reopenMs = 0;
};

const GameContent& Content() {
  static const GameContent content = GameContent::Load(GameContent::DefaultFolder());
  return content;
}

double ThreadCpuNs() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Hangs an item on every place and puts `items` upgraded copies and 20 stored plants in.
void FillItemsAndStore(int items) {
  Garden* garden = Garden::Instance();
  ItemInventory* inventory = ItemInventory::Instance();
  const auto& kinds = Content().itemSet;
  for (size_t place = 0; place < garden->items.size(); ++place) {
    ItemPtr item = kinds[place % kinds.size()]->GetClone();
    item->SetLevel(1 + static_cast<int32_t>(place % 30));
    item->amount = 1;
    garden->HangItem(item, static_cast<int32_t>(place));
    inventory->items.push_back(item);
  }
  for (int i = 0; i < items; ++i) {
    ItemPtr item = kinds[static_cast<size_t>(i) % kinds.size()]->GetClone();
    item->SetLevel(2 + i % 29);
    item->amount = 1;
    inventory->AddItem(item);
  }
  inventory->RestoreMaterialItems(kinds);
  inventory->UpdateInventory();
  PlantInventory* stored = PlantInventory::Instance();
  for (int32_t s = 0; s < PlantInventory::SPACE; ++s) {
    PlantPtr p = Content().plants[static_cast<size_t>(s * 2)]->GetClone();
    p->SetGeneration(2);
    p->SetLevel(40);
    stored->AddPlant(p, s);
  }
}

void OpenMain(HeadlessHost& host) {
  host.engine().LoadScene("Main", [](Scene& s) { BuildMainScene(s, Content()); });
}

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

struct Window {
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<AssetLibrary> assets;
  std::unique_ptr<SdlRenderer> renderer;
  std::unique_ptr<FrameFilter> filter;
  bool Open() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return false;
    IMG_Init(IMG_INIT_PNG);
    WindowConfig config;
    config.software = true;
    config.hidden = true;
    window = std::make_unique<SdlWindow>(config);
    if (!window->Ok()) return false;
    assets =
        std::make_unique<AssetLibrary>(AssetLibrary::FromFolder(std::filesystem::path(VERDANT_SOURCE_DIR) / "assets"));
    renderer = std::make_unique<SdlRenderer>(window->Renderer(), *assets);
    renderer->present = false;
    filter = std::make_unique<FrameFilter>(*renderer, renderer.get());
    return true;
  }
};

// CPU of whole frames (step and full draw), median.
double WholeFrameMs(HeadlessHost& host, Window& w, int frames) {
  host.engine().renderer = w.renderer.get();
  std::vector<double> ms;
  for (int i = 0; i < frames; ++i) {
    const double a = ThreadCpuNs();
    host.Frame();
    host.Render();
    ms.push_back((ThreadCpuNs() - a) / 1e6);
  }
  return Median(ms);
}

// One case, in the calling (child) process.
Figures RunCase(int rows, int items) {
  Figures out;
  Window w;
  if (!w.Open()) return out;
  {
    HeadlessHost host;
    host.engine().renderer = w.renderer.get();
    host.Resize(w.renderer->OutputSize());
    OpenMain(host);
    host.Frame();
    bench::PlantFullGarden(Content(), rows);
    FillItemsAndStore(items);
    host.Frame();
    if (!SaveSystem::SaveGame(*GameController::Instance())) return out;

    std::vector<double> restore, reopen;
    for (int i = 0; i < 3; ++i) {
      const auto a = std::chrono::steady_clock::now();
      host.engine().LoadScene("Main", [](Scene& s) {
        BuildMainScene(s, Content());
        s.SetExecutionOrder<BeforeLoad>(-1001);  // the controller's creation runs at -1000
        s.SetExecutionOrder<AfterLoad>(-999);
        s.CreateObject("BeforeLoad")->AddComponent<BeforeLoad>();
        s.CreateObject("AfterLoad")->AddComponent<AfterLoad>();
      });
      host.Frame();
      host.Render();
      const auto b = std::chrono::steady_clock::now();
      restore.push_back(std::chrono::duration<double, std::milli>(LoadClock::end - LoadClock::begin).count());
      reopen.push_back(std::chrono::duration<double, std::milli>(b - a).count());
    }
    if (GameController::Instance()->garden->plants.size() != 4u * static_cast<size_t>(rows)) return out;
    out.restoreMs = Median(restore);
    out.reopenMs = Median(reopen);

    // Two seconds of play: every label has ticked and popped, every texture is made.
    for (int i = 0; i < 130; ++i) {
      host.Frame();
      host.Render();
    }
    out.frameMs = WholeFrameMs(host, w, 300);

    host.engine().renderer = w.filter.get();
    w.filter->RequestRedraw();
    for (int i = 0; i < 60; ++i) {
      host.Frame();
      host.Render();
    }
    const double a = ThreadCpuNs();
    const char* idleFrames = std::getenv("VERDANT_IDLE_FRAMES");
    const int kIdleFrames = idleFrames ? std::max(1, std::atoi(idleFrames)) : 600;
    for (int i = 0; i < kIdleFrames; ++i) {
      host.Frame();
      host.Render();
    }
    const double seconds = kIdleFrames / 60.0;
    out.idlePct = (ThreadCpuNs() - a) / 1e9 / seconds * 100.0;
    out.ok = true;
  }
  return out;
}

// A garden of `rows` rows made directly: the lists get their length, the rows are drawn and
// every slot is planted and hung.
void BuildGardenDirectly(int rows) {
  Garden* garden = Garden::Instance();
  GardenUI* gardenUI = GardenUI::Instance();
  Player::Instance()->level = 20 * rows;
  const size_t slots = 4u * static_cast<size_t>(rows);
  garden->plants.assign(slots, nullptr);
  garden->items.assign(slots, nullptr);
  gardenUI->DrawCloudLands();
  gardenUI->InitGardenSlotsUI();
  gardenUI->topCloud->ToRightPosition();
  for (size_t i = 0; i < slots; ++i) {
    PlantPtr p = Content().plants[i % 50]->GetClone();
    p->SetGeneration(1);
    p->SetLevel(1 + static_cast<int32_t>(i % 40));
    garden->PlantPlant(p, static_cast<int32_t>(i));
  }
}

Figures RunHugeGarden(int rows) {
  Figures out;
  Window w;
  if (!w.Open()) return out;
  {
    HeadlessHost host;
    host.engine().renderer = w.renderer.get();
    host.Resize(w.renderer->OutputSize());
    OpenMain(host);
    host.Frame();
    BuildGardenDirectly(rows);
    for (int i = 0; i < 5; ++i) {
      host.Frame();
      host.Render();
    }
    const char* frames = std::getenv("VERDANT_HUGE_FRAMES");
    out.frameMs = WholeFrameMs(host, w, frames ? std::max(1, std::atoi(frames)) : 9);
    out.ok = true;
  }
  return out;
}

// Thirty minutes of game time of the long real game (20 rows, 3,000 items), drawn as the game
// draws; the caches' steady state at the end.
struct CacheFigures {
  bool ok = false;
  double labels = 0, labelMiB = 0, rimmed = 0, rimmedMiB = 0, pictureMiB = 0, scaledMiB = 0;
};

CacheFigures RunLongGame(int rows, int items, double minutes) {
  CacheFigures out;
  Window w;
  if (!w.Open()) return out;
  {
    HeadlessHost host;
    host.engine().renderer = w.filter.get();
    host.Resize(w.renderer->OutputSize());
    OpenMain(host);
    host.Frame();
    bench::PlantFullGarden(Content(), rows);
    FillItemsAndStore(items);
    const auto frames = static_cast<int>(minutes * 60.0 * 60.0);
    for (int i = 0; i < frames; ++i) {
      host.Frame();
      host.Render();
    }
    TextCache& t = w.renderer->Texts();
    out.labels = static_cast<double>(t.LabelCount());
    out.labelMiB = static_cast<double>(t.LabelBytes()) / (1 << 20);
    out.rimmed = static_cast<double>(t.RimmedCount());
    out.rimmedMiB = static_cast<double>(t.RimmedBytes()) / (1 << 20);
    out.pictureMiB =
        static_cast<double>(w.renderer->Images().TextureBytes() + w.renderer->Images().SlicedBytes()) / (1 << 20);
    out.scaledMiB = static_cast<double>(w.renderer->ScaledCopies().Bytes()) / (1 << 20);
    out.ok = true;
  }
  return out;
}

// Runs `body` in a child process and hands back its figures and peak memory.
template <class R, class F>
bool Forked(F body, R& out, rusage& usage) {
  int fds[2];
  if (::pipe(fds) != 0) return false;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    const R r = body();
    const ssize_t n = ::write(fds[1], &r, sizeof r);
    std::fflush(nullptr);
    ::_exit(n == static_cast<ssize_t>(sizeof r) ? 0 : 1);
  }
  ::close(fds[1]);
  const ssize_t got = ::read(fds[0], &out, sizeof out);
  ::close(fds[0]);
  int status = 0;
  ::wait4(pid, &status, 0, &usage);
  return got == static_cast<ssize_t>(sizeof out) && out.ok;
}

template <class F>
void InChild(benchmark::State& state, F body) {
  Figures f;
  rusage usage{};
  if (!Forked(body, f, usage)) {
    state.SkipWithError("the case failed (no display? run under scripts/with-xvfb.sh)");
    return;
  }
  state.SetIterationTime(f.frameMs / 1000.0);
  state.counters["frame_ms"] = f.frameMs;
  if (f.idlePct > 0) state.counters["idle_pct"] = f.idlePct;
  state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  if (f.restoreMs > 0) state.counters["restore_ms"] = f.restoreMs;
  if (f.reopenMs > 0) state.counters["reopen_ms"] = f.reopenMs;
}

void BM_Scale(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const int items = static_cast<int>(state.range(1));
  for (auto _ : state) InChild(state, [&] { return RunCase(rows, items); });
}
BENCHMARK(BM_Scale)
    ->Args({1, 0})
    ->Args({10, 0})
    ->Args({20, 0})
    ->Args({50, 0})
    ->Args({200, 0})
    ->Args({10, 1000})
    ->Args({20, 3000})
    ->Args({10, 10000})
    ->ArgNames({"rows", "items"})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_HugeGardenFrame(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) InChild(state, [&] { return RunHugeGarden(rows); });
}
void BM_LongGameCaches(benchmark::State& state) {
  for (auto _ : state) {
    CacheFigures f;
    rusage usage{};
    if (!Forked([] { return RunLongGame(20, 3000, 30.0); }, f, usage)) {
      state.SkipWithError("the case failed (no display? run under scripts/with-xvfb.sh)");
      return;
    }
    state.counters["labels"] = f.labels;
    state.counters["label_MiB"] = f.labelMiB;
    state.counters["rimmed"] = f.rimmed;
    state.counters["rimmed_MiB"] = f.rimmedMiB;
    state.counters["picture_MiB"] = f.pictureMiB;
    state.counters["scaled_MiB"] = f.scaledMiB;
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  }
}
BENCHMARK(BM_LongGameCaches)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK(BM_HugeGardenFrame)
    ->Arg(4000)
    ->ArgName("rows")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace verdant

BENCHMARK_MAIN();
