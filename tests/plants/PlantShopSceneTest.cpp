/*
 * Drives the plant shop through a running scene: it presses buttons, taps garden slots, lets
 * frames pass and then compares rows, garden, inventory and gold. A purchase has two stages. The
 * buy press puts the garden into PLANT mode with the row's plant waiting in plantNeedPlanting, and
 * a tap on a slot then pays and plants. Rows look at the gold about once a second, so a test that
 * sets the gold either waits slightly longer than that or presses within the second to meet an
 * outdated button. Steps within a test build on one another, so their order matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FormatNumber.h"
#include "engine/SpriteRenderer.h"
#include "plants/ShopSceneFixture.h"
#include "ui/ReportUI.h"
#include "ui/MyColor.h"

namespace verdant {
namespace {

using PlantShopScene = ShopSceneFixture;

// What a row shows about its lock, checked field by field.
void ExpectLockLook(const PlantShopSlotUI& r, bool locked, int32_t playerLevel, int64_t gold) {
  // Five levels times three rows make fifteen calls from one loop, so the trace has to say which
  // row and level failed.
  SCOPED_TRACE("row " + std::to_string(r.plant->id) + " at player level " + std::to_string(playerLevel));
  EXPECT_EQ(r.EnoughLevel(), !locked);
  if (locked) {
    // The label names the level that opens the row, five times its id: row 1 reads "Lvl 5" and row
    // 2 "Lvl 10".
    EXPECT_EQ(ShopSceneFixture::Text(r.buyText), "Lvl " + std::to_string(5 * r.plant->id));
    EXPECT_TRUE(ShopSceneFixture::SameColor(r.buyButtonImage->color, MyColor::GRAY));
    EXPECT_TRUE(ShopSceneFixture::SameColor(r.upgradeButtonImage->color, MyColor::GRAY));
    EXPECT_FALSE(r.buyButton->interactable);
    EXPECT_FALSE(r.upgradeButton->interactable);
    EXPECT_FALSE(r.buyPricePanel->ActiveSelf());
    EXPECT_EQ(ShopSceneFixture::Text(r.plantProfit), "???");
  } else {
    EXPECT_EQ(ShopSceneFixture::Text(r.buyText), "Buy");
    EXPECT_TRUE(r.buyPricePanel->ActiveSelf());
    EXPECT_EQ(ShopSceneFixture::Text(r.plantProfit), FormatNumber::ToFormatName(r.plant->baseGold));
    // From the moment it unlocks, not from the next one-second check.
    const bool affordable = gold >= r.plant->upgradePrice;
    EXPECT_EQ(r.buyButton->interactable, affordable);
    EXPECT_TRUE(ShopSceneFixture::SameColor(r.buyButtonImage->color, affordable ? MyColor::GREEN : MyColor::BRED));
  }
  // Checked for locked and open rows alike, because the picture depends on the plant's level and
  // not on the lock. The caller must not have planted the row's plant yet.
  EXPECT_EQ(r.plantImage->sprite, r.plant->ShowcasePicture()) << "a level-0 entry shows its showcase picture";
}

// The levels lie on both sides of each threshold: 4 and 5 around row 1, 9 and 10 around row 2.
// They must rise, since one player climbs through them all.
TEST_F(PlantShopScene, RowsUnlockAtFiveTimesTheirIdAsSoonAsTheLevelIsClaimed) {
  // Each level is reached through the dialog's "Get" and checked before any further frame runs.
  for (int32_t level : {1, 4, 5, 9, 10}) {
    ClaimLevelUpsTo(level);
    // A fatal assertion inside a helper returns from the helper alone, so the test has to ask for
    // itself whether to go on.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(player->level, level);
    // Row 1's buy price, 15 000, is beyond the level-up rewards so far.
    if (level == 5) {
      // With the gold below the price, row 1 opens unaffordable. ExpectLockLook then demands the
      // BRED color at once, which a row still wearing its gray locked look would fail.
      ASSERT_LT(player->gold, 15000);
    }
    // The integer division gives the highest open row. At level 4 it is 0, so rows 1 and 2 are
    // locked; at 9 it is 1, so only row 2 is; at 10 it is 2 and none is. Row 0 is open throughout.
    for (int32_t id : {0, 1, 2}) ExpectLockLook(*Row(id), level / 5 < id, level, player->gold);
  }
}

TEST_F(PlantShopScene, ALockedRowIgnoresItsBuyButtonAndRowZeroBuysAtLevelOne) {
  ClaimLevelUpsTo(4);
  ASSERT_FALSE(HasFatalFailure());
  player->gold = 1'000'000'000;  // gold is not what stops it
  // Long enough for the one-second gold check to run with the new gold, so the disabled button
  // below shows that the check did not enable a locked row.
  host.RunFor(1.1);
  OpenShop();
  Press(Row(1)->buyButton);
  EXPECT_EQ(garden->Mode(), GardenMode::NORMAL);
  EXPECT_FALSE(Row(1)->EnoughLevel());
  EXPECT_FALSE(Row(1)->buyButton->interactable) << "the gold check leaves a locked row alone";

  // Row 0 needs level 5 * 0 = 0, so the same player and the same gold get through here.
  EXPECT_TRUE(Press(Row(0)->buyButton));
  EXPECT_EQ(garden->Mode(), GardenMode::PLANT);
  EXPECT_EQ(garden->plantNeedPlanting, shop->plants[0]);
}

// Gold against the buy price of an unplanted row, read after the row's next gold check.
struct GoldCase {
  int64_t offset;  // gold = price + offset
  // Expected of the buy and the upgrade button alike.
  bool enabled;
};

TEST_F(PlantShopScene, ButtonsAreEnabledExactlyWhenTheGoldCoversThePrice) {
  // The expected state flips with each case, so a row that kept its previous look would fail at
  // the next one. The price comes again at the end to show that a row recovers from a large
  // shortage.
  const std::vector<GoldCase> cases{{0, true}, {-1, false}, {1, true}, {-1000, false}, {0, true}};
  PlantShopSlotUI* r = Row(0);
  for (const GoldCase& c : cases) {
    SCOPED_TRACE("gold = price " + std::to_string(c.offset));
    player->gold = r->plant->upgradePrice + c.offset;
    // Just over the one-second interval between gold checks; with a shorter run the row could
    // still show the previous case. Nothing is planted in this test, so no plant's income blurs
    // the offset of a single coin.
    host.RunFor(1.05);
    EXPECT_EQ(r->EnoughGold(), c.enabled);
    EXPECT_EQ(r->buyButton->interactable, c.enabled);
    // The upgrade button follows the gold even while the row is in buy mode and its group is
    // hidden.
    EXPECT_EQ(r->upgradeButton->interactable, c.enabled);
    EXPECT_TRUE(SameColor(r->buyButtonImage->color, c.enabled ? MyColor::GREEN : MyColor::BRED));
    EXPECT_TRUE(SameColor(r->upgradeButtonImage->color, c.enabled ? MyColor::BLUE : MyColor::BRED));
  }
}

TEST_F(PlantShopScene, BuyingPlantsOnceAtThePriceAndTheSameObjectTravelsToTheInventory) {
  PlantShopSlotUI* r = Row(0);
  // Held so that the comparisons below test for the same object, not for an equal plant.
  const PlantPtr entry = shop->plants[0];
  ASSERT_EQ(r->plant, entry);
  // Copied as a number, because after planting upgradePrice on this same object is read as the
  // price of the next upgrade.
  const int64_t price = entry->upgradePrice;
  const std::string priceText = FormatNumber::ToFormatName(price);
  EXPECT_EQ(Text(r->plantBuyPrice), priceText);
  EXPECT_EQ(Text(r->plantUpgradePrice), priceText);
  EXPECT_TRUE(Shown(r->buyCanvasGroup));
  EXPECT_TRUE(Hidden(r->upgradeCanvasGroup));
  EXPECT_EQ(Text(r->plantName), entry->Name());

  OpenShop();
  // The baseline for two claims: the buy press leaves it untouched, and the tap on the slot lowers
  // it by exactly the price.
  const int64_t gold = player->gold;
  ASSERT_TRUE(Press(r->buyButton));
  // The garden changes mode at once; the panel slides away; the bars wait half a second.
  EXPECT_EQ(garden->Mode(), GardenMode::PLANT);
  EXPECT_EQ(garden->plantNeedPlanting, entry);
  EXPECT_EQ(player->gold, gold) << "buying alone pays nothing";
  // This run and the next add up to 0.55 seconds and so straddle the half-second wait. At 0.4 the
  // footer is already transparent while the side panels still show and the cancel bar does not; at
  // 0.55 they have changed places.
  host.RunFor(0.4);
  EXPECT_EQ(left->parts.footerCG->alpha, 0.0f);
  EXPECT_TRUE(Hidden(left->parts.cancelPlantCG));
  EXPECT_TRUE(Shown(left->parts.leftPanelCG));
  EXPECT_TRUE(Shown(left->parts.rightPanelCG));
  EXPECT_EQ(LeftPanelGroup()->alpha, 0.0f) << "the shop panel slid away";
  host.RunFor(0.15);
  EXPECT_TRUE(Shown(left->parts.cancelPlantCG));
  EXPECT_TRUE(Hidden(left->parts.footerCG));
  EXPECT_TRUE(Hidden(left->parts.leftPanelCG));
  EXPECT_TRUE(Hidden(left->parts.rightPanelCG));
  EXPECT_EQ(Slot(2)->sprite->sprite, Slot(2)->plantMark) << "empty slots are marked while placing";

  // The tap completes the purchase: it pays, raises the entry from level 0 to 1, fills the slot,
  // returns the garden to NORMAL and turns the row from buying to upgrading.
  ASSERT_TRUE(TapSlot(2));
  EXPECT_EQ(player->gold, gold - price);
  EXPECT_EQ(entry->level, 1);
  EXPECT_EQ(garden->Mode(), GardenMode::NORMAL);
  EXPECT_EQ(garden->plants[2], entry);
  EXPECT_EQ(Slot(2)->plant, entry);
  EXPECT_EQ(shop->plants[0], entry);
  EXPECT_EQ(r->plant, entry);
  EXPECT_TRUE(r->IsUpgradeMode());
  EXPECT_TRUE(Shown(r->upgradeCanvasGroup));
  EXPECT_TRUE(Hidden(r->buyCanvasGroup));
  EXPECT_EQ(Text(r->plantName), "Lv 1. " + entry->Name());
  EXPECT_EQ(Text(r->plantUpgradePrice), FormatNumber::ToFormatName(entry->upgradePrice));
  EXPECT_TRUE(Hidden(left->parts.cancelPlantCG));
  EXPECT_TRUE(Shown(left->parts.footerCG));
  EXPECT_TRUE(Shown(left->parts.leftPanelCG));
  EXPECT_TRUE(Shown(left->parts.rightPanelCG));

  // Further taps on empty slots plant nothing and charge nothing.
  ASSERT_TRUE(TapSlot(3));
  EXPECT_EQ(garden->plants[3], nullptr);
  EXPECT_EQ(player->gold, gold - price);

  // Stored through modify mode and the add-to-inventory button: still the shop's own object.
  ASSERT_TRUE(Press(modifyButton));
  ASSERT_TRUE(TapSlot(2));
  // The tap in modify mode has to select slot 2 before the button is pressed, since that is the
  // slot expected to be emptied.
  ASSERT_EQ(garden->clickNumber, 2);
  ASSERT_TRUE(Press(addToInventoryButton));
  EXPECT_EQ(garden->plants[2], nullptr);
  EXPECT_EQ(Slot(2)->plant, nullptr);
  EXPECT_EQ(inventory->plants[0], entry);
  EXPECT_EQ(StoredSlot(0)->plant, entry);
  EXPECT_EQ(shop->plants[0], entry);
  EXPECT_EQ(entry->level, 1);
}

TEST_F(PlantShopScene, TwoStaleUpgradeButtonsNeverTakeTheGoldBelowZero) {
  // Row 1 opens at level 5, and this test needs two planted rows.
  ClaimLevelUpsTo(5);
  DismissCard();
  ASSERT_FALSE(HasFatalFailure());
  player->gold = 1'000'000;
  OpenShop();
  BuyAndPlant(0, 0);
  // Buying slides the shop panel away, so it is opened again before the next row is used.
  OpenShop();
  BuyAndPlant(1, 1);
  ASSERT_FALSE(HasFatalFailure());
  OpenShop();
  host.RunFor(1.1);  // both rows have checked the plentiful gold
  PlantShopSlotUI* r0 = Row(0);
  PlantShopSlotUI* r1 = Row(1);
  const int64_t u0 = r0->plant->upgradePrice;
  const int64_t u1 = r1->plant->upgradePrice;
  // Enough for either upgrade, not for both (with room for an income tick in between).
  player->gold = u0 + u1 / 2;
  // No frame has run since the gold was lowered, so both buttons still show the result of the
  // check made with a million.
  ASSERT_TRUE(r0->upgradeButton->interactable);
  ASSERT_TRUE(r1->upgradeButton->interactable);

  ASSERT_TRUE(Press(r0->upgradeButton));
  EXPECT_EQ(r0->plant->level, 2);
  ASSERT_TRUE(r1->upgradeButton->interactable) << "row 1 still shows the look of a second ago";
  const int64_t before = player->gold;
  // The first upgrade has to leave too little for the second, or the next press would be no
  // refusal. With u0 = 100 and u1 = 300 the gold starts at 250 and drops to 150, half of what row
  // 1 needs, apart from income.
  ASSERT_LT(before, u1);
  const std::string name = Text(r1->plantName);
  ASSERT_TRUE(Press(r1->upgradeButton));
  EXPECT_GE(player->gold, 0);
  EXPECT_EQ(player->gold, before) << "the refused click spends nothing";
  EXPECT_EQ(r1->plant->level, 1);
  EXPECT_EQ(r1->plant->upgradePrice, u1);
  EXPECT_EQ(Text(r1->plantName), name);
  EXPECT_EQ(garden->plants[1], r1->plant);
  // The refusal brings the row's look up to date at once.
  EXPECT_FALSE(r1->upgradeButton->interactable);
  EXPECT_TRUE(SameColor(r1->upgradeButtonImage->color, MyColor::BRED));
}

TEST_F(PlantShopScene, AStaleBuyButtonCannotPlantWithoutTheGold) {
  ClaimLevelUpsTo(5);
  DismissCard();
  ASSERT_FALSE(HasFatalFailure());
  player->gold = 1'000'000;
  OpenShop();
  BuyAndPlant(0, 0);
  OpenShop();
  host.RunFor(1.1);
  PlantShopSlotUI* r0 = Row(0);
  PlantShopSlotUI* r1 = Row(1);
  const PlantPtr offered = r1->plant;
  const int64_t buy1 = offered->upgradePrice;
  // Row 0's upgrade leaves this short by half of its own price. With 15 000 for row 1 and an
  // upgrade at 100, the gold is 15 050 before and 14 950 after, 50 too little.
  player->gold = buy1 + r0->plant->upgradePrice / 2;
  ASSERT_TRUE(Press(r0->upgradeButton));  // now short of row 1's price
  ASSERT_LT(player->gold, buy1);
  ASSERT_TRUE(r1->buyButton->interactable) << "row 1 still shows the look of a second ago";
  ASSERT_TRUE(Press(r1->buyButton));
  // The outdated button still leads into PLANT mode, so the decisive gold check is the one made
  // when a slot is tapped.
  ASSERT_EQ(garden->Mode(), GardenMode::PLANT);
  // Longer than the half-second wait, so the cancel bar is up when it is needed below.
  host.RunFor(0.6);
  // Read after the wait, because row 0's plant is in the garden and may have earned during it.
  const int64_t before = player->gold;
  ASSERT_TRUE(TapSlot(1));
  EXPECT_EQ(player->gold, before) << "the purchase is refused at planting time";
  EXPECT_EQ(ReportUI::Instance()->report->Text(), "Not enough gold") << "and the player is told why";
  EXPECT_EQ(garden->Mode(), GardenMode::PLANT) << "still choosing: the player may cancel";
  EXPECT_EQ(garden->plants[1], nullptr);
  EXPECT_EQ(Slot(1)->plant, nullptr);
  EXPECT_EQ(offered->level, 0);
  EXPECT_FALSE(r1->IsUpgradeMode());
  EXPECT_EQ(shop->plants[1], offered);

  // The player can still back out; the entry stays on offer.
  ASSERT_TRUE(Press(cancelButton));
  EXPECT_EQ(garden->Mode(), GardenMode::NORMAL);
  EXPECT_TRUE(Shown(left->parts.footerCG));
  ASSERT_TRUE(TapSlot(1));
  EXPECT_EQ(garden->plants[1], nullptr) << "a tap in normal mode plants nothing";
  EXPECT_EQ(offered->level, 0);
}

TEST_F(PlantShopScene, PicturesGrowAtTenTwentyThirtyAndTheFortiethLevelFinishesThePlant) {
  // Ample for all upgrades, so a refused press in the loop cannot come from a lack of gold.
  player->gold = 1'000'000'000'000;
  OpenShop();
  BuyAndPlant(0, 0);
  ASSERT_FALSE(HasFatalFailure());
  OpenShop();
  PlantShopSlotUI* r = Row(0);
  // Kept apart from r->plant, which points to another plant once level 40 is reached.
  const PlantPtr first = r->plant;
  ASSERT_EQ(first->level, 1);
  EXPECT_EQ(r->plantImage->sprite, first->Sprite()[0]);
  EXPECT_EQ(Slot(0)->sprite->sprite, first->Sprite()[0]);

  for (int32_t next = 2; next <= 39; ++next) {
    ASSERT_TRUE(Press(r->upgradeButton)) << "upgrade to " << next;
    ASSERT_EQ(first->level, next);
    // Integer division picks the picture: 9 gives 0, 10 and 19 give 1, 39 gives 3. Level 40 would
    // give 4, the index expected after the loop.
    const size_t stage = static_cast<size_t>(next / 10);
    // Compares only the last level of a picture and the first of the next, where a change that
    // comes one level early or late would show.
    if (next % 10 == 0 || next % 10 == 9) {
      SCOPED_TRACE("level " + std::to_string(next));
      EXPECT_EQ(r->plantImage->sprite, first->Sprite()[stage]);
      EXPECT_EQ(Slot(0)->sprite->sprite, first->Sprite()[stage]);
    }
  }
  EXPECT_EQ(Text(r->plantName), "Lv 39. " + first->Name());

  const int64_t gold = player->gold;
  const int64_t price = first->upgradePrice;
  ASSERT_TRUE(Press(r->upgradeButton));
  // The finished plant stays in the garden at level 40 with its last picture, still earning.
  EXPECT_EQ(first->level, 40);
  EXPECT_FALSE(first->inPlantShop);
  EXPECT_EQ(garden->plants[0], first);
  EXPECT_EQ(Slot(0)->plant, first);
  EXPECT_EQ(Slot(0)->sprite->sprite, first->Sprite()[4]);
  EXPECT_TRUE(Slot(0)->IsTicking());
  // An upper bound rather than an equality, because the plant may earn while the press is carried
  // out.
  EXPECT_LE(player->gold, gold - price + first->totalGold) << "the last upgrade was paid";
  // The row offers the next generation at level 0, under the freeze overlay.
  const PlantPtr second = r->plant;
  ASSERT_NE(second, first);
  EXPECT_EQ(shop->plants[0], second);
  EXPECT_EQ(second->id, first->id);
  EXPECT_EQ(second->generation, first->generation + 1);
  EXPECT_EQ(second->level, 0);
  EXPECT_TRUE(second->inPlantShop);
  EXPECT_FALSE(second->inGarden);
  EXPECT_FALSE(second->inPlantInventory);
  EXPECT_FALSE(r->IsUpgradeMode());
  EXPECT_TRUE(Shown(r->buyCanvasGroup));
  EXPECT_EQ(Text(r->plantGeneration), "Generation 2");
  EXPECT_EQ(Text(r->plantName), second->Name());
  EXPECT_TRUE(Shown(r->freezeCG));
  EXPECT_EQ(Text(r->freezeText), "01:00");

  // The overlay covers the buy button.
  EXPECT_FALSE(Press(r->buyButton));
  EXPECT_EQ(garden->Mode(), GardenMode::NORMAL);

  // The countdown, one text a second, then the overlay goes about 61 seconds after the finish.
  std::vector<std::string> shown{Text(r->freezeText)};
  double elapsed = 2.0 / 60.0;  // the two frames of the covered press
  // The limit of 70 seconds ends the loop if the overlay stays, so the test fails instead of
  // hanging.
  while (Shown(r->freezeCG) && elapsed < 70.0) {
    host.Frame();
    elapsed += 1.0 / 60.0;
    // Only changes are recorded, so the many frames that show one text leave a single entry.
    if (Text(r->freezeText) != shown.back()) shown.push_back(Text(r->freezeText));
  }
  std::vector<std::string> expected;
  // Counting from 60 down to 0 includes both ends and gives 61 texts, which at one a second makes
  // the 61 seconds expected below.
  for (int32_t n = 60; n >= 0; --n) expected.push_back(FormatNumber::ToTimeFormat(n));
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(Hidden(r->freezeCG));
  // The tolerance of 0.1 seconds is six frames of the loop.
  EXPECT_NEAR(elapsed, 61.0, 0.1);

  ASSERT_TRUE(Press(r->buyButton));
  EXPECT_EQ(garden->Mode(), GardenMode::PLANT);
  EXPECT_EQ(garden->plantNeedPlanting, second);
}

}  // namespace
}  // namespace verdant
