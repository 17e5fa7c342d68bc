// Frame cost of the interface toolkit, headless: a screen of 100 rich-text labels (10 rewritten
// every frame, as the garden's profit labels are) and 300 images, updated and drawn into the
// null renderer.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UIFactory.h"
#include "platform/headless/HeadlessHost.h"

// Counts heap allocations so the benchmark can report how many a frame makes.
namespace {
std::atomic<long long> gAllocations{0};
}
// Out of line, so the optimiser sees a plain call and does not pair malloc with delete itself.
__attribute__((noinline)) void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace verdant {
namespace {

struct Screen {
  std::vector<RichText*> labels;
};

Screen BuildScreen(HeadlessHost& host) {
  Screen screen;
  host.engine().LoadScene("bench", [&](Scene& s) {
    s.CreateObject("camera")->AddComponent<Camera>();
    Canvas* canvas = UIFactory::CreateCanvas(s);
    // 100 rows, each a panel with two icons and a label: 300 images, 100 labels.
    RectTransform* list = UIFactory::CreateRect(canvas->gameObject(), "list");
    auto* grid = list->gameObject().AddComponent<GridLayout>();
    grid->cellSize = {520, 90};
    grid->spacing = {10, 6};
    grid->columns = 2;
    for (int i = 0; i < 100; ++i) {
      Image* row = UIFactory::CreateImage(list->gameObject(), "row", "ui/panel");
      row->gameObject().AddComponent<CanvasGroup>();
      Image* icon = UIFactory::CreateImage(row->gameObject(), "icon", "plant/3/4");
      icon->gameObject().GetComponent<RectTransform>()->Place({0.0f, 0.5f}, {50, 0}, {80, 80});
      Image* bar = UIFactory::CreateImage(row->gameObject(), "bar", {}, Color::FromHex(0x16B730));
      bar->fillMethod = FillMethod::Horizontal;
      bar->fillAmount = 0.5f;
      bar->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.0f}, {40, 12}, {300, 16});
      RichText* label = UIFactory::CreateText(row->gameObject(), "label",
                                              "Lv 12. <color=#BF1F19>Sunflower</color>\n<sprite=1>1.5K per tap", 28);
      label->gameObject().GetComponent<RectTransform>()->Stretch(12);
      label->gameObject().GetComponent<RectTransform>()->sizeDelta = {-120, -24};
      screen.labels.push_back(label);
    }
  });
  return screen;
}

void RunFrames(benchmark::State& state, bool record) {
  HeadlessHost host;
  host.renderer().record = record;
  Screen screen = BuildScreen(host);
  std::string text;
  long long tick = 0;
  auto frame = [&] {
    // Ten labels get new amounts each frame, written through one reused builder.
    for (int k = 0; k < 10; ++k) {
      const size_t i = static_cast<size_t>((tick * 10 + k) % 100);
      text.clear();
      text += "<sprite=1>";
      text += std::to_string(1000 + tick % 9000);
      text += " <color=#BF1F19>+";
      text += std::to_string(k);
      text += "%</color> gold";
      screen.labels[i]->SetText(text);
    }
    ++tick;
    host.Frame();
    host.Render();
  };
  for (int i = 0; i < 30; ++i) frame();  // warm the caches and the reused buffers
  const long long before = gAllocations.load();
  for (auto _ : state) frame();
  const long long allocations = gAllocations.load() - before;
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["sprites"] = host.renderer().spriteCount;
  state.counters["texts"] = host.renderer().textCount;
  state.counters["rects"] = host.renderer().rects;
}

void BM_Ui100Labels300Images(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_Ui100Labels300Images)->Unit(benchmark::kMicrosecond);

// The same with the null renderer keeping a copy of every draw (what tests look at).
void BM_Ui100Labels300ImagesRecorded(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_Ui100Labels300ImagesRecorded)->Unit(benchmark::kMicrosecond);

// An unchanged screen: the floor of the toolkit's frame.
void BM_UiStaticScreen(benchmark::State& state) {
  HeadlessHost host;
  host.renderer().record = false;
  BuildScreen(host);
  for (int i = 0; i < 30; ++i) {
    host.Frame();
    host.Render();
  }
  const long long before = gAllocations.load();
  for (auto _ : state) {
    host.Frame();
    host.Render();
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_UiStaticScreen)->Unit(benchmark::kMicrosecond);

// A finger held on the screen: the event system lays out and hit-tests every frame too.
void BM_UiStaticScreenPointerHeld(benchmark::State& state) {
  HeadlessHost host;
  host.renderer().record = false;
  BuildScreen(host);
  host.input().QueuePointerDown({200, 300});
  for (int i = 0; i < 30; ++i) {
    host.Frame();
    host.Render();
  }
  for (auto _ : state) {
    host.Frame();
    host.Render();
  }
}
BENCHMARK(BM_UiStaticScreenPointerHeld)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace verdant

BENCHMARK_MAIN();
