// CPU time of one frame on SDL's software renderer: 300 pictures and 100 labels, 10 of which
// change every frame (counters ticking), as a busy garden screen draws. "present:1" adds showing
// the frame in the window. Needs a display; the
// window stays hidden. Run under scripts/with-xvfb.sh where there is no screen.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/sdl/AssetLibrary.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace verdant {
namespace {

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

void DrawFrame(SdlRenderer& r, int frame) {
  r.BeginFrame(Color::FromHex(0x9AD6FF));
  // A garden screen's mix: mostly plain pictures, opaque and with transparent edges; one in ten
  // tinted (rarity colours), one in ten fading, one in twenty turned; a few PNGs scaled.
  const char* pictures[] = {"white", "halves", "dot"};
  for (int i = 0; i < 300; ++i) {
    SpriteDraw d;
    d.sprite = i % 30 == 29 ? "png/stripes" : pictures[i % 3];
    d.center = {static_cast<float>(20 + (i * 37) % 500), static_cast<float>(20 + (i * 53) % 920)};
    d.size = {48.0f, 48.0f};
    if (i % 10 == 3) d.color = Color(1.0f, 0.85f, 0.3f);
    if (i % 10 == 6) d.color.a = 0.5f;
    if (i % 20 == 9) d.rotation = 15.0f;
    r.DrawSprite(d);
  }
  for (int i = 0; i < 100; ++i) {
    TextDraw t;
    // Ten counters change each frame; the other ninety stay as they were.
    const std::string text = i < 10 ? "Gold " + std::to_string(frame * 10 + i) : "Plant level " + std::to_string(i);
    t.text = text;
    t.position = {static_cast<float>(10 + (i % 4) * 130), static_cast<float>(10 + (i / 4) * 38)};
    t.pixelSize = 22.0f;
    t.color = Color::White();
    r.DrawText(t);
  }
  r.EndFrame();
}

void BM_SoftwareFrame300Sprites100Labels(benchmark::State& state) {
  SdlSession session;
  if (!session.ok) {
    state.SkipWithError("no display (run under scripts/with-xvfb.sh)");
    return;
  }
  WindowConfig config;
  config.software = true;
  config.hidden = true;
  std::unique_ptr<SdlWindow> window = std::make_unique<SdlWindow>(config);
  if (!window->Ok()) {
    state.SkipWithError(window->Error().c_str());
    return;
  }
  const AssetLibrary assets = AssetLibrary::FromFolder(std::filesystem::path(VERDANT_SDL_FIXTURES) / "assets");
  {
    SdlRenderer renderer(window->Renderer(), assets);
    renderer.present = state.range(0) != 0;
    int frame = 0;
    DrawFrame(renderer, frame++);  // warm the caches
    for (auto _ : state) DrawFrame(renderer, frame++);
    state.counters["label_renders_per_frame"] =
        static_cast<double>(renderer.Texts().Renders()) / static_cast<double>(frame);
  }
}
BENCHMARK(BM_SoftwareFrame300Sprites100Labels)->Arg(0)->Arg(1)->ArgName("present")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace verdant

BENCHMARK_MAIN();
