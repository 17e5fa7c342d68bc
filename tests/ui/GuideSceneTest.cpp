#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "garden/Garden.h"
#include "../garden/MainSceneFixture.h"
#include "ui/Guide.h"

namespace verdant {
namespace {

struct GuideScene : MainSceneFixture {
  Guide* Find() { return scene->FindComponent<Guide>(); }
};

TEST_F(GuideScene, WalksANewPlayerToTheFirstPurchaseOnce) {
  Guide* guide = Find();
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(Shown(guide->circleImage[0]));
  EXPECT_FALSE(Shown(guide->circleImage[1]));
  guide->OnClickCircle1();  // opens the shop as the footer's button does
  host.Frames(30);
  EXPECT_FALSE(Shown(guide->circleImage[0]));
  EXPECT_TRUE(Shown(guide->circleImage[1]));
  EXPECT_EQ(garden->gardenMode, GardenMode::NORMAL);
  guide->OnClickCircle2();  // the first row's buy: the player now places the plant
  EXPECT_EQ(garden->gardenMode, GardenMode::PLANT);
  EXPECT_TRUE(host.prefs().HasKey(Guide::PREF_KEY));
  host.RunFor(0.2);
  EXPECT_FALSE(Shown(guide->circleImage[0]));
  EXPECT_FALSE(Shown(guide->circleImage[1]));

  // The second start: hidden at once.
  Reopen();
  guide = Find();
  ASSERT_NE(guide, nullptr);
  EXPECT_FALSE(Shown(guide->circleImage[0]));
  EXPECT_FALSE(Shown(guide->circleImage[1]));
}

}  // namespace
}  // namespace verdant
