#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "core/Player.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "garden/Garden.h"
#include "items/ItemInventory.h"
#include "plants/PlantShop.h"
#include "scene/GameContent.h"
#include "scene/MainScene.h"

namespace verdant::test {
namespace {

// The real main scene drawn by the real renderer with the game's own pictures and font: a
// garden with planted slots and hung items. The frame is written to main-scene.png in the
// working folder (or $VERDANT_SHOT_DIR) for people to look at, and a few pixels are checked.
using MainSceneShotTest = GameWindowTest;

// The real main scene drawn by the real renderer with the game's own pictures and font: a
// garden with planted slots and hung items, written to main-scene.png; a few pixels are checked.
TEST_F(MainSceneShotTest, AGardenWithPlantsAndItemsIsDrawn) {
  const GameContent content = GameContent::Load(GameContent::DefaultFolder());
  engine->LoadScene("Main", [&](Scene& s) { BuildMainScene(s, content); });
  Steps(5);
  // Three plants at different stages and two items, as a few minutes of play would leave them.
  Garden* garden = Garden::Instance();
  auto& shop = PlantShop::Instance()->plants;
  const int32_t levels[] = {12, 25, 40};
  for (int slot = 0; slot < 3; ++slot) {
    PlantPtr p = shop[static_cast<size_t>(slot * 4)];
    p->SetLevel(levels[slot]);
    garden->PlantPlant(p, slot);
  }
  auto& items = ItemInventory::Instance()->Items();
  garden->HangItem(items[0]->GetClone(), 0);
  garden->HangItem(items[5]->GetClone(), 2);
  Steps(130);  // two income ticks: labels up
  SurfacePtr frame = Shot("main-scene");
  ASSERT_TRUE(frame);

  // The sky near the top is light blue; an item place and a plant slot are not sky.
  Camera* cam = Camera::Main();
  ASSERT_NE(cam, nullptr);
  const Rgba sky = PixelAt(frame.get(), frame->w / 2, 200);
  EXPECT_GT(sky.b, sky.r);
  const Vec2 item = cam->WorldToScreenPoint({-2.025f, -2.5f - 0.98f});
  const Rgba atItem = PixelAt(frame.get(), static_cast<int>(item.x), static_cast<int>(item.y));
  EXPECT_FALSE(Near(atItem, sky, 20)) << "the hung item is drawn";
  const Vec2 plant = cam->WorldToScreenPoint({0.675f, -2.5f + 0.75f});
  const Rgba atPlant = PixelAt(frame.get(), static_cast<int>(plant.x), static_cast<int>(plant.y));
  EXPECT_FALSE(Near(atPlant, sky, 20)) << "the planted slot shows its plant";
  EXPECT_GT(Player::Instance()->gold, 2000) << "the slots earned while the frames ran";
}

}  // namespace
}  // namespace verdant::test
