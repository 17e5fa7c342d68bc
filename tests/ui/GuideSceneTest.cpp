#include <gtest/gtest.h>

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

}  // namespace
}  // namespace verdant
