#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "SdlTestSupport.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "core/Formula.h"
#include "core/Player.h"
#include "garden/Garden.h"
#include "garden/GardenPlantSlotUI.h"
#include "garden/GardenUI.h"
#include "garden/TopCloud.h"
#include "platform/sdl/FrameFilter.h"
#include "plants/PlantShop.h"
#include "scene/GameContent.h"
#include "scene/MainScene.h"

namespace verdant::test {
namespace {

using PartialRedrawTest = SdlLibrariesTest;

// A frame of the kinds of draws that are hard to redraw in parts, changing from frame to frame:
// pictures stretched as they are drawn (sampled from the part inside the clip), a turned one, a
// filled bar under a clip, a picture whose size moves and then holds (drawn from stand-ins until
// it settles), translucent pictures crossing each other and small ones crossing the stretched,
// turned and filled ones, a rectangle, a picture that comes and goes, a framed panel drawn part
// by part while its size moves.
void DrawChangingScene(Renderer& r, int frame) {
  r.BeginFrame(Color::FromHex(0x204060));
  // A backdrop over the upper half: below it the clear colour shows.
  r.DrawSprite(Sprite("white", {128, 80}, {256, 160}, Color(0.6f, 0.8f, 1.0f)));
  r.DrawSprite(Sprite("png/stripes", {80, 70}, {117.3f, 41.6f}));
  r.DrawSprite(Sprite("png/stripes", {150, 200}, {90.2f, 120.9f}, Color(1.0f, 0.6f, 0.2f, 0.9f)));
  SpriteDraw turned = Sprite("halves", {200, 60}, {50, 50});
  turned.rotation = 30.0f;
  r.DrawSprite(turned);
  // The dot's size moves for a few frames, then holds.
  const float side = frame < 8 ? 40.0f + 3.0f * static_cast<float>(frame) : 64.0f;
  r.DrawSprite(Sprite("dot", {60, 250}, {side, side}));
  // A dot crossing the stretched pictures, half transparent.
  r.DrawSprite(Sprite("dot", {20.0f + 7.5f * static_cast<float>(frame), 150.0f}, {36, 36}, Color(1, 1, 1, 0.6f)));
  r.PushClip({10, 280, 200, 24});
  SpriteDraw bar = Sprite("halves", {110, 292}, {220, 30});
  bar.fill = FillMethod::Horizontal;
  bar.fillAmount = 0.3f + 0.2f * static_cast<float>(frame / 15);
  r.DrawSprite(bar);
  r.PopClip();
  // A picture stretched under a clip that cuts it (SDL stretches only the part inside).
  r.PushClip({0, 200, 120, 30});
  r.DrawSprite(Sprite("png/stripes", {60, 215}, {100.5f, 50.5f}));
  r.PopClip();
  // Small pictures crossing the turned picture, the bar and the cut one.
  const float x = static_cast<float>(frame % 20) * 12.0f;
  r.DrawSprite(Sprite("dot", {x, 60.0f}, {14, 14}));
  r.DrawSprite(Sprite("dot", {x, 292.0f}, {14, 14}));
  r.DrawSprite(Sprite("dot", {x, 215.0f}, {14, 14}));
  if (frame % 7 < 3) r.DrawSprite(Sprite("halves", {220, 230}, {30, 30}));
  // A framed panel whose size moves, holds, then whose corners change, crossed by a dot.
  SpriteDraw panel = Sprite("frame", {200, 140}, {frame < 6 ? 60.0f + 5.0f * static_cast<float>(frame) : 96.0f, 50});
  panel.sliceBorder = {0.25f, 0.25f, 0.25f, 0.25f};
  const float corner = frame < 25 ? 16.0f : 12.0f;
  panel.sliceSize = {corner, corner, corner, corner};
  r.DrawSprite(panel);
  r.DrawSprite(Sprite("dot", {150.0f + 4.0f * static_cast<float>(frame % 25), 140.0f}, {14, 14}));
  r.DrawRect({static_cast<float>(frame % 30) * 6.0f, 110.0f, 40.0f, 12.0f}, Color(0, 0, 0, 0.4f));
  r.EndFrame();
}

TEST_F(PartialRedrawTest, AFrameRedrawnInPartsEqualsTheWholeFrame) {
  const AssetLibrary assets = AssetLibrary::FromFolder(FixtureAssets());
  SurfaceTarget parts(256, 320, assets);
  SurfaceTarget whole(256, 320, assets);
  ASSERT_TRUE(parts.renderer && whole.renderer) << SDL_GetError();
  FrameFilter filter(*parts.renderer, parts.renderer.get());
  ASSERT_TRUE(filter.Partial()) << "the software renderer keeps its output";
  int partial = 0;
  for (int frame = 0; frame < 40; ++frame) {
    DrawChangingScene(filter, frame);
    DrawChangingScene(*whole.renderer, frame);
    if (filter.LastFramePartial()) {
      ++partial;
      EXPECT_LT(filter.LastFramePixels(), 256 * 320 / 2) << "frame " << frame;
    }
    ASSERT_EQ(Difference(parts.surface, whole.surface), "") << "frame " << frame;
  }
  EXPECT_GE(partial, 30) << "most frames change only in places";
}

// The real main scene with its income labels ticking and bouncing, a tap's floating text and
// ring, and the garden scrolled: every frame drawn in parts equals the same frame drawn whole,
// in the window's format, in a window of w x h. The frame drawn whole has SDL blend every tinted
// copy, the frame drawn in parts has the game blend them itself.
void ExpectGardenRedrawnInPartsEqualsWhole(int w, int h) {
  const AssetLibrary assets = AssetLibrary::FromFolder(std::filesystem::path(VERDANT_SOURCE_DIR) / "assets");
  SurfaceTarget parts(w, h, assets, SDL_PIXELFORMAT_RGB888);
  SurfaceTarget whole(w, h, assets, SDL_PIXELFORMAT_RGB888);
  ASSERT_TRUE(parts.renderer && whole.renderer) << SDL_GetError();
  whole.renderer->ownBlending = false;
  FrameFilter filter(*parts.renderer, parts.renderer.get());
  const GameContent content = GameContent::Load(GameContent::DefaultFolder());
  Engine engine;
  engine.SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
  engine.LoadScene("Main", [&](Scene& s) { BuildMainScene(s, content); });
  engine.Step(1.0f / 60.0f);
  Garden* garden = Garden::Instance();
  auto& shop = PlantShop::Instance()->plants;
  for (size_t slot = 0; slot < garden->plants.size(); ++slot) {
    PlantPtr p = shop[slot % shop.size()]->GetClone();
    p->SetLevel(static_cast<int32_t>(1 + 7 * slot));
    garden->PlantPlant(p, static_cast<int32_t>(slot));
    // Planted a few frames apart, so the labels tick at different moments.
    for (int i = 0; i < 9; ++i) engine.Step(1.0f / 60.0f);
  }
  Camera* cam = engine.ActiveScene()->MainCamera();
  ASSERT_NE(cam, nullptr);
  auto frame = [&] {
    engine.Step(1.0f / 60.0f);
    engine.renderer = &filter;
    engine.Render();
    engine.renderer = whole.renderer.get();
    engine.Render();
    return Difference(parts.surface, whole.surface);
  };
  int ownBlends = 0;
  for (int i = 0; i < 90; ++i) {
    ASSERT_EQ(frame(), "") << "warm-up frame " << i;
    ownBlends += parts.renderer->Stats().ownBlends;
  }
  EXPECT_GT(ownBlends, 0);
  const Vec2 slot = cam->WorldToScreenPoint(GardenUI::Instance()->gardenPlantSlots.at(0)->transform().Position().XY());
  int partial = 0, small = 0;
  for (int i = 0; i < 150; ++i) {
    if (i == 10 || i == 14 || i == 100) engine.GetInput().QueuePointerDown(slot);
    if (i == 11 || i == 15 || i == 101) engine.GetInput().QueuePointerUp(slot);
    if (i >= 60 && i < 70) {  // the garden scrolls a little each frame, then rests
      const Vec3 at = cam->transform().Position();
      cam->transform().SetPosition({at.x, at.y + 0.05f, at.z});
    }
    ASSERT_EQ(frame(), "") << "frame " << i;
    if (filter.LastFramePartial()) {
      ++partial;
      if (filter.LastFramePixels() < w * h / 4) ++small;
    }
  }
  EXPECT_GE(partial, 40) << "ticks, bounces and floating texts change the garden in places";
  EXPECT_GE(small, 20);
}

TEST_F(PartialRedrawTest, TheGardenRedrawnInPartsEqualsTheWholeGarden) {
  ExpectGardenRedrawnInPartsEqualsWhole(540, 960);
}

// At the reference size the labels' rims and margins are twice as wide as at 540x960, where they
// are about a pixel: a dirty box cut short by a pixel shows only here.
TEST_F(PartialRedrawTest, TheGardenRedrawnInPartsEqualsTheWholeGardenAtTheReferenceSize) {
  ExpectGardenRedrawnInPartsEqualsWhole(1080, 1920);
}

// A long garden drawn as the game draws it (rows out of view skipped, changed frames redrawn
// in parts) shows exactly what drawing every row whole shows, at the bottom, in the middle and
// at the top, while the labels tick and the rows out of view stand paused.
TEST_F(PartialRedrawTest, ATallGardenDrawnInViewOnlyEqualsEveryRowDrawnWhole) {
  constexpr int32_t kRows = 200;
  const AssetLibrary assets = AssetLibrary::FromFolder(std::filesystem::path(VERDANT_SOURCE_DIR) / "assets");
  SurfaceTarget parts(540, 960, assets, SDL_PIXELFORMAT_RGB888);
  SurfaceTarget whole(540, 960, assets, SDL_PIXELFORMAT_RGB888);
  ASSERT_TRUE(parts.renderer && whole.renderer) << SDL_GetError();
  FrameFilter filter(*parts.renderer, parts.renderer.get());
  const GameContent content = GameContent::Load(GameContent::DefaultFolder());
  Engine engine;
  engine.SetScreenSize({540, 960});
  engine.LoadScene("Main", [&](Scene& s) { BuildMainScene(s, content); });
  engine.Step(1.0f / 60.0f);
  Garden* garden = Garden::Instance();
  GardenUI* gardenUI = GardenUI::Instance();
  Player* player = Player::Instance();
  // Rows past the saturated prices cannot be bought: the lists get their length and the kRows
  // their views directly, as loading a saved garden does.
  player->level = 20 * kRows;
  garden->plants.resize(4u * kRows);
  garden->AddItemSlots(static_cast<size_t>(4 * (kRows - 1)));
  for (int32_t k = 1; k < kRows; ++k) gardenUI->DrawOneCloudland(k);
  gardenUI->RegatherAfterExpansion();
  gardenUI->topCloud->ToRightPosition();
  auto& shop = PlantShop::Instance()->plants;
  for (size_t slot = 0; slot < garden->plants.size(); ++slot) {
    PlantPtr p = shop[slot % shop.size()]->GetClone();
    p->SetLevel(static_cast<int32_t>(1 + slot % 40));
    garden->PlantPlant(p, static_cast<int32_t>(slot));
    if (slot % 16 == 0) engine.Step(1.0f / 60.0f);  // the labels tick at different moments
  }
  Camera* cam = engine.ActiveScene()->MainCamera();
  ASSERT_NE(cam, nullptr);
  auto frame = [&] {
    engine.Step(1.0f / 60.0f);
    engine.renderer = &filter;
    engine.cullOutsideView = true;
    engine.Render();
    const size_t culled = engine.CulledLastFrame();
    engine.renderer = whole.renderer.get();
    engine.cullOutsideView = false;
    engine.Render();
    EXPECT_GT(culled, 0u);
    return Difference(parts.surface, whole.surface);
  };
  for (const int32_t row : {0, kRows / 2, kRows - 1}) {
    const Vec3 at = cam->transform().Position();
    cam->transform().SetPosition({at.x, GardenUI::GetCloudlandPosition(row).y + 1.0f, at.z});
    for (int i = 0; i < 100; ++i) ASSERT_EQ(frame(), "") << "row " << row << ", frame " << i;
    EXPECT_FALSE(gardenUI->RowPaused(row));
    EXPECT_TRUE(gardenUI->RowPaused(row == 0 ? kRows - 1 : 0));
  }
}

}  // namespace
}  // namespace verdant::test
