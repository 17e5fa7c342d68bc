#include <gtest/gtest.h>

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "garden/Garden.h"
#include "../garden/MainSceneFixture.h"
#include "plants/PlantShopSlotUI.h"
#include "ui/Guide.h"

namespace verdant {
namespace {

// The first-run guide, followed by a new player tapping its rings where they are drawn.
struct GuideScene : MainSceneFixture {
  Guide* Find() { return scene->FindComponent<Guide>(); }
  // Starts the game again on the same player's files, as the next launch does.
  void Restart() { Reopen(); }
};

TEST_F(GuideScene, WalksANewPlayerToTheFirstPurchaseByTappingItsRings) {
  Guide* guide = Find();
  ASSERT_NE(guide, nullptr);
  ASSERT_FALSE(host.prefs().HasKey(Guide::PREF_KEY));
  EXPECT_TRUE(Shown(guide->circleImage[0]));
  EXPECT_FALSE(Shown(guide->circleImage[1]));
  ASSERT_EQ(touch->leftFeatureCG->alpha, 0.0f);

  // The ring on the footer's shop button: the shop slides in and the next ring shows.
  TapUi(guide->circleImage[0]->gameObject());
  host.RunFor(0.5);
  EXPECT_EQ(touch->leftFeatureCG->alpha, 1.0f);
  EXPECT_FALSE(Shown(guide->circleImage[0]));
  EXPECT_TRUE(Shown(guide->circleImage[1]));
  EXPECT_EQ(garden->gardenMode, GardenMode::NORMAL);
  EXPECT_FALSE(host.prefs().HasKey(Guide::PREF_KEY));

  // The ring on the first row's buy button: the player now places the first plant.
  const int64_t gold = player->gold;
  TapUi(guide->circleImage[1]->gameObject());
  EXPECT_EQ(garden->gardenMode, GardenMode::PLANT);
  EXPECT_EQ(host.prefs().GetInt(Guide::PREF_KEY, 0), 1);
  EXPECT_EQ(player->gold, gold) << "paid only once planted";
  host.RunFor(0.2);
  EXPECT_FALSE(Shown(guide->circleImage[0]));
  EXPECT_FALSE(Shown(guide->circleImage[1]));
  host.RunFor(0.6);  // the shop has slid away
  TapPlantSlot(0);
  ASSERT_NE(garden->plants.at(0), nullptr);
  EXPECT_EQ(garden->plants.at(0), shop->plants.at(0));
  EXPECT_LT(player->gold, gold);
}

TEST_F(GuideScene, AppearsOnTheFirstStartAndNotOnTheSecond) {
  Guide* guide = Find();
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(Shown(guide->circleImage[0]));

  // A restart before finishing the guide shows it again from the start.
  TapUi(guide->circleImage[0]->gameObject());
  host.RunFor(0.5);
  ASSERT_TRUE(Shown(guide->circleImage[1]));
  Restart();
  guide = Find();
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(Shown(guide->circleImage[0]));
  EXPECT_FALSE(Shown(guide->circleImage[1]));

  TapUi(guide->circleImage[0]->gameObject());
  host.RunFor(0.5);
  TapUi(guide->circleImage[1]->gameObject());
  host.RunFor(0.2);

  // The next start: hidden at once, and the shop button under the ring is the plain button.
  Restart();
  guide = Find();
  ASSERT_NE(guide, nullptr);
  EXPECT_FALSE(Shown(guide->circleImage[0]));
  EXPECT_FALSE(Shown(guide->circleImage[1]));
  TapUi(guide->circleImage[0]->gameObject());
  host.RunFor(0.5);
  EXPECT_EQ(touch->leftFeatureCG->alpha, 1.0f) << "the tap reached the shop button";
  EXPECT_FALSE(Shown(guide->circleImage[1]));
}

// From a small phone to a desktop window, each ring sits on its button, inside the window, and
// a tap on it goes through.
TEST_F(GuideScene, TheRingsSitOnTheirButtonsAtEveryWindowSize) {
  for (Vec2 window : {Vec2{360, 640}, Vec2{360, 780}, Vec2{768, 1024}, Vec2{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y));
    host.engine().SetScreenSize(window);
    Restart();
    Guide* guide = Find();
    ASSERT_NE(guide, nullptr);
    for (int step = 0; step < 2; ++step) {
      ASSERT_TRUE(Shown(guide->circleImage[step])) << step;
      host.Render();  // lays the interface out for this window
      const SceneObject& ringObject = guide->circleImage[step]->gameObject();
      const Rect ring = ringObject.GetComponent<RectTransform>()->ScreenRect();
      const Rect button = ringObject.Parent()->GetComponent<RectTransform>()->ScreenRect();
      EXPECT_NEAR(ring.x + ring.w * 0.5f, button.x + button.w * 0.5f, 0.5f) << step;
      EXPECT_NEAR(ring.y + ring.h * 0.5f, button.y + button.h * 0.5f, 0.5f) << step;
      EXPECT_GE(ring.x, 0.0f) << step;
      EXPECT_LE(ring.x + ring.w, window.x) << step;
      EXPECT_GE(ring.y, 0.0f) << step;
      EXPECT_LE(ring.y + ring.h, window.y) << step;
      TapUi(ringObject);
      host.RunFor(0.5);
    }
    EXPECT_EQ(garden->gardenMode, GardenMode::PLANT);
    host.prefs().DeleteKey(Guide::PREF_KEY);  // a new player again for the next window
  }
}

}  // namespace
}  // namespace verdant
