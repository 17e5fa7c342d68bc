// CPU time of one frame of a full garden on SDL's software renderer: the real main scene built
// from the shipped data and the game's own pictures and font, ten rows with every slot planted
// and its income label ticking, stepped at 60 frames a second and drawn into a hidden 540x960
// window as the desktop game draws it. Counters give what each frame asked of SDL: pictures and
// labels submitted, draws dropped for lying outside the output, and the copies (and pixels)
// that had to be scaled or turned; `blended_px`, the picture pixels blended by one-to-one
// copies, `split_copies`, those copies whose opaque interior was copied without blending, and
// `own_blends`, the tinted or faded ones the game blended itself.
//
// Two ways of drawing: `filter:0` draws every frame whole straight into the renderer; `filter:1`
// draws as the game does, through its FrameFilter, which skips frames that show nothing new and
// redraws a changed frame only where it changed. Every frame of the bench has something that
// changed (income labels tick every second and bounce for a while), so for the filter the
// counters also give the CPU of the frames that were drawn (`changed_ms`, step included), the
// share of frames drawn and the pixels redrawn per drawn frame.
//
// With VERDANT_SHOT_DIR set, frames after warm-up are also written there: garden-full-F.png (the
// camera where a player starts), garden-full-up-F.png (scrolled up through the rows) and
// garden-tap-F.png (a plant just tapped, its floating text rising), F being the filter
// argument; with the filter each is a frame that was drawn in parts, so the two sets must match
// pixel for pixel (run one filter per process: the garden's random draws then repeat). Needs a
// display: run it under scripts/with-xvfb.sh where there is no screen.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define VERDANT_CALLGRIND 1
#endif

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "FullGarden.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "platform/sdl/AssetLibrary.h"
#include "platform/sdl/FrameFilter.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "scene/GameContent.h"
#include "scene/MainScene.h"

namespace verdant {
namespace {

constexpr int kRows = 10;
constexpr float kStep = 1.0f / 60.0f;

struct SdlSession {
  bool ok = false;
  SdlSession() {
    ok = SDL_Init(SDL_INIT_VIDEO) == 0;
    IMG_Init(IMG_INIT_PNG);
    ok = ok && TTF_Init() == 0;
  }
  ~SdlSession() {
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
  }
};

const GameContent& Content() {
  static const GameContent content = GameContent::Load(GameContent::DefaultFolder());
  return content;
}

// Draws one more frame and writes what the output then shows (with the filter, whatever parts
// that frame redrew over the frames before).
void WriteShot(Engine& engine, SdlRenderer& renderer, const std::filesystem::path& png) {
  const bool present = renderer.present;
  renderer.present = false;
  engine.Render();
  SurfacePtr frame = renderer.ReadFrame();
  SdlRenderer::SavePng(frame.get(), png);
  renderer.present = present;
}

void BM_FullGardenFrame(benchmark::State& state) {
  SdlSession session;
  if (!session.ok) {
    state.SkipWithError("no display (run under scripts/with-xvfb.sh)");
    return;
  }
  WindowConfig config;
  config.software = true;
  config.hidden = true;
  auto window = std::make_unique<SdlWindow>(config);
  if (!window->Ok()) {
    state.SkipWithError(window->Error().c_str());
    return;
  }
  const AssetLibrary assets = AssetLibrary::FromFolder(std::filesystem::path(VERDANT_SOURCE_DIR) / "assets");
  {
    SdlRenderer renderer(window->Renderer(), assets);
    renderer.present = state.range(0) != 0;
    const bool filtered = state.range(1) != 0;
    FrameFilter filter(renderer, &renderer);
    Engine engine;
    engine.renderer = filtered ? static_cast<Renderer*>(&filter) : &renderer;
    engine.SetScreenSize(renderer.OutputSize());
    engine.LoadScene("Main", [](Scene& s) { BuildMainScene(s, Content()); });
    engine.Step(kStep);
    bench::PlantFullGarden(Content(), kRows);
    // Two seconds of play, drawn: every label has ticked and popped, every texture is made.
    for (int i = 0; i < 130; ++i) {
      engine.Step(kStep);
      engine.Render();
    }
    if (const char* dir = std::getenv("VERDANT_SHOT_DIR"); dir && state.range(0) == 0) {
      const std::string tag = filtered ? "-1.png" : "-0.png";
      WriteShot(engine, renderer, std::filesystem::path(dir) / ("garden-full" + tag));
      Transform& cam = engine.ActiveScene()->MainCamera()->transform();
      const Vec3 start = cam.Position();
      cam.SetPosition({start.x, start.y + 9.0f, start.z});
      for (int i = 0; i < 10; ++i) {  // sizes settle where the camera now looks
        engine.Step(kStep);
        engine.Render();
      }
      engine.Step(kStep);
      WriteShot(engine, renderer, std::filesystem::path(dir) / ("garden-full-up" + tag));
      cam.SetPosition(start);
      for (int i = 0; i < 10; ++i) {
        engine.Step(kStep);
        engine.Render();
      }
      // A tap on the second row's first plant, then a third of a second of its floating text.
      const Vec2 slot = engine.ActiveScene()->MainCamera()->WorldToScreenPoint(bench::PlantSlotPoint(4));
      engine.GetInput().QueuePointerDown(slot);
      engine.Step(kStep);
      engine.Render();
      engine.GetInput().QueuePointerUp(slot);
      for (int i = 0; i < 20; ++i) {
        engine.Step(kStep);
        engine.Render();
      }
      engine.Step(kStep);
      WriteShot(engine, renderer, std::filesystem::path(dir) / ("garden-tap" + tag));
    }
    SdlRenderer::FrameStats total;
    int frames = 0, drawnFrames = 0;
    double stepNs = 0, drawNs = 0, changedNs = 0, drawnPixels = 0;
    auto cpu = [] {
      timespec t;
      clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
      return t.tv_sec * 1e9 + t.tv_nsec;
    };
    // Under callgrind (--collect-atstart=no) only the measured frames are counted.
#ifdef VERDANT_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
#endif
    for (auto _ : state) {
      double a = cpu();
      engine.Step(kStep);
      double b = cpu();
      engine.Render();
      double c = cpu();
      stepNs += b - a;
      drawNs += c - b;
      if (!filtered || filter.LastFrameDrawn()) {
        ++drawnFrames;
        changedNs += c - a;
        drawnPixels += filtered ? static_cast<double>(filter.LastFramePixels())
                                : renderer.OutputSize().x * renderer.OutputSize().y;
      }
      const SdlRenderer::FrameStats& f = renderer.Stats();
      total.sprites += f.sprites;
      total.texts += f.texts;
      total.culled += f.culled;
      total.scaledCopies += f.scaledCopies;
      total.scaledPixels += f.scaledPixels;
      total.blendedPixels += f.blendedPixels;
      total.splitCopies += f.splitCopies;
      total.ownBlends += f.ownBlends;
      ++frames;
    }
#ifdef VERDANT_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
    static int measured = 0;  // over every run of this benchmark, for instructions per frame
    measured += frames;
    if (RUNNING_ON_VALGRIND) std::fprintf(stderr, "measured frames so far: %d\n", measured);
#endif
    const double n = frames > 0 ? frames : 1;
    state.counters["step_ms"] = stepNs / n / 1e6;
    state.counters["draw_ms"] = drawNs / n / 1e6;
    state.counters["sprites"] = total.sprites / n;
    state.counters["texts"] = total.texts / n;
    state.counters["culled"] = total.culled / n;
    state.counters["scaled_copies"] = total.scaledCopies / n;
    state.counters["scaled_pixels"] = static_cast<double>(total.scaledPixels) / n;
    state.counters["blended_px"] = static_cast<double>(total.blendedPixels) / n;
    state.counters["split_copies"] = static_cast<double>(total.splitCopies) / n;
    state.counters["own_blends"] = static_cast<double>(total.ownBlends) / n;
    const double drawnN = drawnFrames > 0 ? drawnFrames : 1;
    state.counters["changed_ms"] = changedNs / drawnN / 1e6;
    state.counters["drawn_share"] = drawnFrames / n;
    state.counters["drawn_px"] = drawnPixels / drawnN;
  }
}
BENCHMARK(BM_FullGardenFrame)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->ArgNames({"present", "filter"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace verdant

BENCHMARK_MAIN();
