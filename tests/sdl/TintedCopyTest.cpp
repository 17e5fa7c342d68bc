#include "platform/sdl/TintedCopy.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "SdlTestSupport.h"

namespace verdant::test {
namespace {

using TintedCopyTest = SdlLibrariesTest;

struct FormatPair {
  Uint32 src, dst;
};
const FormatPair kPairs[] = {{SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB888},
                             {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888},
                             {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888},
                             {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888}};

std::string Name(FormatPair p) {
  return std::string(SDL_GetPixelFormatName(p.src)) + " onto " + SDL_GetPixelFormatName(p.dst);
}

// Many tints over random pixels, and no tint: the game's blend, fast and one pixel at a time,
// gives what SDL's software renderer gives for the same copy of a streaming texture.
TEST_F(TintedCopyTest, BlendsAsSdlsSoftwareRendererDoes) {
  constexpr int kW = 37, kH = 9;  // odd: the fast blend's tail pixels too
  std::mt19937 rng(20261223);
  std::vector<SDL_Color> tints = {{255, 255, 255, 1},   {255, 255, 255, 254}, {0, 0, 0, 255},    {254, 255, 255, 255},
                                  {255, 255, 255, 235}, {255, 255, 255, 199}, {22, 183, 48, 255}};
  for (int i = 0; i < 40; ++i) {
    const Uint32 v = rng();
    tints.push_back({static_cast<Uint8>(v), static_cast<Uint8>(v >> 8), static_cast<Uint8>(v >> 16),
                     static_cast<Uint8>(i % 2 ? 255 : v >> 24)});
  }
  for (const FormatPair pair : kPairs) {
    SCOPED_TRACE(Name(pair));
    EXPECT_TRUE(TintedCopy::Handles(pair.src, pair.dst));
    EXPECT_TRUE(TintedCopy::Agrees(pair.src, pair.dst)) << "the check the renderer relies on";
    // Untinted, the game repeats SDL's blend of pictures (ABGR8888) and of labels (ARGB8888).
    EXPECT_TRUE(TintedCopy::Handles(pair.src, pair.dst, false));
    EXPECT_TRUE(TintedCopy::Agrees(pair.src, pair.dst, false)) << "untinted";
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, pair.src));
    SurfacePtr sdlOut(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, pair.dst));
    SurfacePtr fast(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, pair.dst));
    SurfacePtr each(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, pair.dst));
    ASSERT_TRUE(picture && sdlOut && fast && each);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(sdlOut.get());
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    std::vector<SDL_Color> cases = tints;
    cases.push_back({255, 255, 255, 255});
    for (const SDL_Color& t : cases) {
      auto fill = [&](SDL_Surface* s, Uint32 seed) {
        std::mt19937 fillRng(seed);
        for (int y = 0; y < kH; ++y) {
          auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
          for (int x = 0; x < kW; ++x) {
            Uint32 p = fillRng();
            if (y == 0) p &= 0x00FFFFFFu;  // see-through
            if (y == 1) p |= 0xFF000000u;  // solid
            row[x] = p;
          }
        }
      };
      const Uint32 seed = rng();
      fill(picture.get(), seed);
      fill(sdlOut.get(), seed + 1);
      fill(fast.get(), seed + 1);
      fill(each.get(), seed + 1);
      SDL_Texture* texture = TintedCopy::MakeTexture(sdl, picture.get());
      ASSERT_NE(texture, nullptr);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureColorMod(texture, t.r, t.g, t.b);
      SDL_SetTextureAlphaMod(texture, t.a);
      ASSERT_EQ(SDL_RenderCopy(sdl, texture, nullptr, nullptr), 0);
      SDL_RenderFlush(sdl);
      SDL_DestroyTexture(texture);
      TintedCopy::Blend(picture->pixels, picture->pitch, pair.src, fast->pixels, fast->pitch, pair.dst, kW, kH, t);
      TintedCopy::BlendEach(picture->pixels, picture->pitch, pair.src, each->pixels, each->pitch, pair.dst, kW, kH, t);
      const std::string tint = "tint " + std::to_string(t.r) + "," + std::to_string(t.g) + "," + std::to_string(t.b) +
                               "," + std::to_string(t.a);
      EXPECT_EQ(Difference(fast.get(), sdlOut.get()), "") << tint;
      EXPECT_EQ(Difference(each.get(), sdlOut.get()), "") << tint;
    }
    SDL_DestroyRenderer(sdl);
  }
}

TEST_F(TintedCopyTest, OtherFormatsAreLeftToSdl) {
  const FormatPair others[] = {{SDL_PIXELFORMAT_RGBA8888, SDL_PIXELFORMAT_RGB888},
                               {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB888},
                               {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_BGR888},
                               {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB565}};
  for (const FormatPair pair : others) {
    EXPECT_FALSE(TintedCopy::Handles(pair.src, pair.dst)) << Name(pair);
    EXPECT_FALSE(TintedCopy::Agrees(pair.src, pair.dst)) << Name(pair);
    EXPECT_FALSE(TintedCopy::Agrees(pair.src, pair.dst, false)) << Name(pair);
  }
}

// Faded and tinted pictures and labels, whole, cut by a clip, reaching past the output's
// edges, stretched (from a prepared copy) and redrawn inside a damaged box, and untinted
// translucent pictures: the frames the game blends itself are the very frames SDL blends, onto
// targets with and without alpha.
// Returns how many of the whole frame's copies the game blended itself.
int DrawTintedScene(SdlRenderer& r, int frame) {
  r.BeginFrame(Color::FromHex(0x204060));
  r.DrawSprite(Sprite("png/stripes", {128, 128}, {256, 256}));
  r.DrawSprite(Sprite("pane", {90, 110}, {96, 64}, Color(1, 1, 1, 0.92f)));
  r.DrawSprite(Sprite("dot", {131, 83}, {64, 64}, Color(0.086f, 0.718f, 0.188f, 1.0f)));
  r.DrawSprite(Sprite("pane", {230, 240}, {96, 64}, Color(1, 0.95f, 0.77f, 0.6f)));  // past two edges
  r.DrawSprite(Sprite("dot", {-10, 20}, {64, 64}, Color(1, 1, 1, 0.5f)));            // past the others
  r.PushClip({150, 140, 60, 40});
  r.DrawSprite(Sprite("pane", {170, 150}, {96, 64}, Color(1, 0.3f, 0.3f, 0.85f)));  // cut by a clip
  r.PopClip();
  r.DrawSprite(Sprite("png/stripes", {70, 200}, {122.9f, 61.4f}, Color(1, 1, 1, 0.78f)));  // stretched
  // Untinted: the opaque interiors are copied, the edges around them blended.
  r.DrawSprite(Sprite("pane", {200, 60}, {96, 64}));
  r.DrawSprite(Sprite("dot", {40, 240}, {64, 64}));
  TextDraw label;
  label.text = "1.03B";
  label.position = {20.0f + static_cast<float>(frame), 170};
  label.pixelSize = 24;
  label.color = Color(0.9f, 0.6f, 0.1f, 0.8f);
  r.DrawText(label);
  TextDraw rimmed = label;
  rimmed.text = "+125";
  rimmed.position = {120, 20};
  rimmed.color = Color::White();
  rimmed.outlineColor = Color(0.1f, 0.3f, 0.1f, 1.0f);
  rimmed.outlineWidth = 2.0f;
  rimmed.opacity = 0.5f;
  r.DrawText(rimmed);
  r.EndFrame();
  return r.Stats().ownBlends;
}

// A box of the frame redrawn over what it shows, as the partial redraw does.
void RedrawBox(SdlRenderer& r) {
  r.BeginFrame(Color::FromHex(0x204060));
  r.BeginDamage({60, 60, 90, 80});
  r.DrawSprite(Sprite("png/stripes", {128, 128}, {256, 256}));
  r.DrawSprite(Sprite("pane", {90, 110}, {96, 64}, Color(0.5f, 1, 1, 0.7f)));
  r.EndDamage();
  r.EndFrame();
}

TEST_F(TintedCopyTest, FramesBlendedByTheGameEqualThoseSdlBlends) {
  const AssetLibrary assets = AssetLibrary::FromFolder(FixtureAssets());
  for (const Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
    SCOPED_TRACE(SDL_GetPixelFormatName(format));
    SurfaceTarget own(256, 256, assets, format);
    SurfaceTarget sdl(256, 256, assets, format);
    ASSERT_TRUE(own.renderer && sdl.renderer) << SDL_GetError();
    sdl.renderer->ownBlending = false;
    int ownBlends = 0;
    for (int frame = 0; frame < ImageCache::kSettleFrames + ScaledCopyCache::kSettleFrames + 4; ++frame) {
      ownBlends = DrawTintedScene(*own.renderer, frame);
      EXPECT_EQ(DrawTintedScene(*sdl.renderer, frame), 0);
      ASSERT_EQ(Difference(own.surface, sdl.surface), "") << "frame " << frame;
    }
    // Five tinted panes and dots, the stretched stripes and both labels; the untinted pane's four
    // edges and three of the dot's (its lowest lies below the output).
    EXPECT_EQ(ownBlends, 8 + 4 + 3);
    RedrawBox(*own.renderer);
    RedrawBox(*sdl.renderer);
    EXPECT_EQ(own.renderer->Stats().ownBlends, 1) << "the box's faded pane";
    EXPECT_EQ(Difference(own.surface, sdl.surface), "") << "the redrawn box";
  }
}

}  // namespace
}  // namespace verdant::test
