// CPU time of one frame of a full garden on SDL's software renderer: the real main scene built
// from the shipped data and the game's own pictures and font, ten rows with every slot planted
// and its income label ticking, stepped at 60 frames a second and drawn into a hidden 540x960
// window as the desktop game draws it. Counters give what each frame asked of SDL: pictures and
// labels submitted, draws dropped for lying outside the output, and the copies (and pixels)
// that had to be scaled or turned.
//
// With VERDANT_SHOT_DIR set, the frame after warm-up is also written there as garden-full.png
// (the camera where a player starts) and garden-full-up.png (scrolled up through the rows), so
// a change to drawing can be checked pixel for pixel. Needs a display: run it under
// scripts/with-xvfb.sh where there is no screen.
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
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "platform/sdl/AssetLibrary.h"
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

void WriteShot(Engine& engine, SdlRenderer& renderer, const std::filesystem::path& png) {
  const bool present = renderer.present;
  renderer.present = false;
  renderer.CaptureNextFrame(png);
  engine.Render();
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
    Engine engine;
    engine.renderer = &renderer;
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
      WriteShot(engine, renderer, std::filesystem::path(dir) / "garden-full.png");
      Transform& cam = engine.ActiveScene()->MainCamera()->transform();
      const Vec3 start = cam.Position();
      cam.SetPosition({start.x, start.y + 9.0f, start.z});
      for (int i = 0; i < 10; ++i) engine.Render();  // sizes settle where the camera now looks
      WriteShot(engine, renderer, std::filesystem::path(dir) / "garden-full-up.png");
      cam.SetPosition(start);
      for (int i = 0; i < 10; ++i) engine.Render();
    }
    SdlRenderer::FrameStats total;
    int frames = 0;
    double stepNs = 0, drawNs = 0;
    auto cpu = [] { timespec t; clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t); return t.tv_sec * 1e9 + t.tv_nsec; };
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
      stepNs += b - a; drawNs += c - b;
      const SdlRenderer::FrameStats& f = renderer.Stats();
      total.sprites += f.sprites;
      total.texts += f.texts;
      total.culled += f.culled;
      total.scaledCopies += f.scaledCopies;
      total.scaledPixels += f.scaledPixels;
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
  }
}
BENCHMARK(BM_FullGardenFrame)->Arg(0)->Arg(1)->ArgName("present")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace verdant

BENCHMARK_MAIN();
