/*
 * Claims player levels through the level-up dialog and checks when the card for a new plant
 * appears, what it shows, and how it treats a tap. The table test puts the player one level short
 * of each case and claims once, clearing the card in between. The other test plays on in a single
 * scene up to levels 5 and 10, so each of its steps relies on the state the one before it left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Formula.h"
#include "garden/Pool.h"
#include "plants/ShopSceneFixture.h"

namespace verdant {
namespace {

using NewPlantCardScene = ShopSceneFixture;

// The level claimed through the dialog and the plant the card then introduces (-1: no card).
struct CardCase {
  int32_t level;
  int32_t plantId;
};

TEST_F(NewPlantCardScene, EveryFifthClaimedLevelIntroducesTheRowItUnlocks) {
  // A card is due where the level divides by 5, and its plant is level / 5: 245 gives 49. Levels
  // 250 and 255 would give 50 and 51, for which no card is expected.
  const std::vector<CardCase> cases{{2, -1},   {5, 1},    {6, -1},   {7, -1},  {10, 2},
                                    {245, 49}, {249, -1}, {250, -1}, {255, -1}};
  for (const CardCase& c : cases) {
    SCOPED_TRACE("claiming level " + std::to_string(c.level));
    // A card left from the previous case would make the next one, such as 6 after 5, fail although
    // its claim showed nothing.
    DismissCard();
    ASSERT_FALSE(card->IsShown());
    player->level = c.level - 1;  // a game that has come this far
    player->currentExp = 0;
    // The level was written directly, so its experience threshold has to be set to match before
    // the claim.
    player->levelUpExp = Formula::GetPlayerLevelUpExp(player->level);
    ClaimLevelUp();
    ASSERT_EQ(player->level, c.level);
    if (c.plantId < 0) {
      EXPECT_FALSE(card->IsShown());
      EXPECT_FALSE(card->sunburst->ActiveSelf());
      continue;
    }
    const PlantPtr& plant = plantSet->plantSet.at(static_cast<size_t>(c.plantId));
    EXPECT_TRUE(Shown(card->thisCG));
    EXPECT_EQ(Text(card->text), "New Plant\n" + plant->Name());
    EXPECT_EQ(card->plantImage->sprite, plant->ShowcasePicture());
    EXPECT_TRUE(card->sunburst->ActiveSelf());
  }
}

TEST_F(NewPlantCardScene, ATapAnywhereOnlyHidesTheCardAndTheNextTapReachesTheGarden) {
  OpenShop();
  BuyAndPlant(0, 0);
  ClaimLevelUpsTo(5);
  // A fatal assertion inside a helper leaves only that helper, so the test has to ask before it
  // goes on.
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(card->IsShown());
  ASSERT_EQ(Text(card->text), "New Plant\n" + plantSet->plantSet[1]->Name());

  Pool* profitPool = Pool::Instance();
  // Profits made less those waiting in the stack are the ones out in the garden: 3 made with 2
  // stacked means 1 shown.
  auto shownProfits = [profitPool] { return profitPool->profitsMade - profitPool->profitStack.size(); };
  const size_t before = shownProfits();
  EXPECT_FALSE(TapSlot(0)) << "the card lies over the garden";
  EXPECT_EQ(shownProfits(), before) << "the tap never reached the plant";
  EXPECT_FALSE(card->IsShown());
  EXPECT_TRUE(Hidden(card->thisCG));
  EXPECT_FALSE(card->sunburst->ActiveSelf());
  EXPECT_TRUE(card->plantImage->sprite.empty());
  EXPECT_EQ(player->level, 5) << "the tap only hides the card";

  ASSERT_TRUE(TapSlot(0));
  EXPECT_EQ(shownProfits(), before + 1) << "the garden answers taps again";

  // The same over the footer: the first press takes the card away, the second opens the shop.
  ClaimLevelUpsTo(10);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(Text(card->text), "New Plant\n" + plantSet->plantSet[2]->Name());
  EXPECT_FALSE(Press(footerLeftButton));
  EXPECT_FALSE(card->IsShown());
  // The same half second brings the panel to full alpha below, so a shop that had started to open
  // would show here.
  host.RunFor(0.5);
  EXPECT_EQ(LeftPanelGroup()->alpha, 0.0f) << "the shop stayed closed";
  EXPECT_TRUE(Shown(left->parts.footerCG));
  EXPECT_TRUE(Press(footerLeftButton));
  host.RunFor(0.5);
  EXPECT_EQ(LeftPanelGroup()->alpha, 1.0f);
}

}  // namespace
}  // namespace verdant
