#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "platform/sdl/AssetLibrary.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace verdant::test {

// A picture drawn by name at a centre and size, tinted (white: as it is).
inline SpriteDraw Sprite(std::string_view name, Vec2 center, Vec2 size, Color tint = Color::White()) {
  SpriteDraw d;
  d.sprite = name;
  d.center = center;
  d.size = size;
  d.color = tint;
  return d;
}

// A 32-bit surface's pixels row by row, without the padding at the rows' ends, for comparing
// two frames.
inline std::vector<Uint8> Pixels(SDL_Surface* s) {
  std::vector<Uint8> out;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    out.insert(out.end(), row, row + s->w * 4);
  }
  return out;
}

// SDL's software renderer drawing into a surface of its own, which keeps its pixels from one
// frame to the next as the window's surface does.
struct SurfaceTarget {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<SdlRenderer> renderer;

  SurfaceTarget(int w, int h, const AssetLibrary& assets, Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    if (surface) sdl = SDL_CreateSoftwareRenderer(surface);
    if (sdl) {
      renderer = std::make_unique<SdlRenderer>(sdl, assets);
      renderer->present = false;
      renderer->DrawsInto(surface);
    }
  }
  ~SurfaceTarget() {
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
  }
};

// Where two surfaces of the same size differ: nothing, or the first pixel and how many. For a
// format without alpha, the unused byte is not compared.
inline std::string Difference(SDL_Surface* a, SDL_Surface* b) {
  const Uint32 used = a->format->Amask != 0 ? 0xFFFFFFFFu : a->format->Rmask | a->format->Gmask | a->format->Bmask;
  if (a->w != b->w || a->h != b->h) return "different sizes";
  int count = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < a->h; ++y) {
    const auto* ra = static_cast<const Uint32*>(a->pixels) + static_cast<ptrdiff_t>(y) * (a->pitch / 4);
    const auto* rb = static_cast<const Uint32*>(b->pixels) + static_cast<ptrdiff_t>(y) * (b->pitch / 4);
    if (std::memcmp(ra, rb, static_cast<size_t>(a->w) * 4) == 0) continue;
    for (int x = 0; x < a->w; ++x) {
      if (((ra[x] ^ rb[x]) & used) == 0) continue;
      if (count++ == 0) {
        firstX = x;
        firstY = y;
      }
    }
  }
  if (count == 0) return {};
  return std::to_string(count) + " pixels differ, the first at (" + std::to_string(firstX) + ", " +
         std::to_string(firstY) + ")";
}

// SDL's video, image and font libraries up for each test, and down after it.
class SdlLibrariesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    IMG_Init(IMG_INIT_PNG);
    ASSERT_EQ(TTF_Init(), 0);
  }
  void TearDown() override {
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
  }
};

inline std::filesystem::path FixtureAssets() { return std::filesystem::path(VERDANT_SDL_FIXTURES) / "assets"; }

struct Rgba {
  int r, g, b, a;
};

inline Rgba PixelAt(SDL_Surface* s, int x, int y) {
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRGBA(*reinterpret_cast<const Uint32*>(row + x * 4), s->format, &r, &g, &b, &a);
  return {r, g, b, a};
}

// Colours within `tol` per channel (scaling and blending round a little).
inline ::testing::AssertionResult Near(Rgba got, Rgba want, int tol = 6) {
  auto off = [&](int a, int b) { return a - b > tol || b - a > tol; };
  if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b)) {
    return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << ") want (" << want.r
                                         << "," << want.g << "," << want.b << ")";
  }
  return ::testing::AssertionSuccess();
}

// SDL up, a hidden 256x256 window with the software renderer, and the fixture assets.
class SdlWindowTest : public SdlLibrariesTest {
 protected:
  static constexpr int kSide = 256;

  void SetUp() override {
    SdlLibrariesTest::SetUp();
    if (HasFatalFailure()) return;
    WindowConfig config;
    config.width = kSide;
    config.height = kSide;
    config.software = true;
    config.hidden = true;
    window = std::make_unique<SdlWindow>(config);
    ASSERT_TRUE(window->Ok()) << window->Error();
    assets = AssetLibrary::FromFolder(FixtureAssets());
    renderer = std::make_unique<SdlRenderer>(window->Renderer(), assets);
    renderer->present = false;
  }
  void TearDown() override {
    renderer.reset();
    window.reset();
    SdlLibrariesTest::TearDown();
  }

  SurfacePtr Frame() {
    SurfacePtr s = renderer->ReadFrame();
    EXPECT_TRUE(s);
    return s;
  }

  std::unique_ptr<SdlWindow> window;
  AssetLibrary assets;
  std::unique_ptr<SdlRenderer> renderer;
};

}  // namespace verdant::test

namespace verdant::test {

// SDL up with a hidden software window (540x960 unless a test sets windowWidth and windowHeight
// in its constructor), the game's own assets and an engine drawing
// through the real renderer; Shot() renders, reads the frame back and writes it to NAME.png in
// $VERDANT_SHOT_DIR (or the working folder) for people to look at.
class GameWindowTest : public SdlLibrariesTest {
 protected:
  void SetUp() override {
    SdlLibrariesTest::SetUp();
    if (HasFatalFailure()) return;
    WindowConfig config;
    config.width = windowWidth;
    config.height = windowHeight;
    config.software = true;
    config.hidden = true;
    window = std::make_unique<SdlWindow>(config);
    ASSERT_TRUE(window->Ok()) << window->Error();
    assets = AssetLibrary::FromFolder(std::filesystem::path(VERDANT_SOURCE_DIR) / "assets");
    renderer = std::make_unique<SdlRenderer>(window->Renderer(), assets);
    renderer->present = false;
    engine = std::make_unique<Engine>();
    engine->renderer = renderer.get();
    engine->SetScreenSize(renderer->OutputSize());
  }
  void TearDown() override {
    engine.reset();
    renderer.reset();
    window.reset();
    SdlLibrariesTest::TearDown();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine->Step(1.0f / 60.0f);
  }
  SurfacePtr Shot(const char* name) {
    engine->Render();
    SurfacePtr frame = renderer->ReadFrame();
    EXPECT_TRUE(frame);
    if (!frame) return frame;
    const char* dir = std::getenv("VERDANT_SHOT_DIR");
    const std::filesystem::path png = std::filesystem::path(dir ? dir : ".") / (std::string(name) + ".png");
    EXPECT_TRUE(SdlRenderer::SavePng(frame.get(), png));
    return frame;
  }

  int windowWidth = 540;
  int windowHeight = 960;
  std::unique_ptr<SdlWindow> window;
  AssetLibrary assets;
  std::unique_ptr<SdlRenderer> renderer;
  std::unique_ptr<Engine> engine;
};

}  // namespace verdant::test
