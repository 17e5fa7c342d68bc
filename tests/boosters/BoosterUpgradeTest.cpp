#include <climits>

#include "boosters/BoosterSceneFixture.h"
#include "engine/ui/Button.h"

namespace verdant {
namespace {

using BoosterUpgradeTest = BoosterSceneFixture;

TEST_F(BoosterUpgradeTest, ANewGameShowsEveryBoosterAtLevelOneWithItsPrice) {
  struct Row {
    const char* name;
    int64_t price;
    const char* priceLabel;
    const char* description;
  };
  // The prices are multiples of the level-1 base value of 165: 80, 50, 18 and 32 times. The
  // Pesticide pays 12 x 165 = 1,980 and the Scarecrow 165 / 50, cut to 3. The row order is the
  // order of At(i), which the later tables use as their booster index.
  const Row rows[] = {
      {"Lv1. Watering", 13200, "13.2K", "5 click/s in 10s"},
      {"Lv1. Fertilizer", 8250, "8.25K", "x2 gold in 10s"},
      {"Lv1. Pesticide", 2970, "2.97K", "Receive 1.98K gold"},
      {"Lv1. Scarecrow", 5280, "5.28K", "Receive 3 gold/s while far away"},
  };
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(At(i)->level, 1);
    EXPECT_EQ(At(i)->UpgradeCost(), rows[i].price);
    EXPECT_EQ(Name(At(i)), rows[i].name);
    EXPECT_EQ(Price(At(i)), rows[i].priceLabel);
    EXPECT_EQ(Desc(At(i)), rows[i].description);
  }
  EXPECT_EQ(watering->period, 10);
  EXPECT_EQ(fertilizer->period, 10);
  EXPECT_EQ(pesticide->totalAmount, 1980);
  EXPECT_EQ(scarecrow->TotalAmount(), 3);
  // The new game's 2,000 gold covers none of them.
  for (Booster* b : manager->boosters) EXPECT_FALSE(b->costButton->interactable) << b->name;
}

TEST_F(BoosterUpgradeTest, GoldEqualToThePriceEnablesTheButtonAndTheUpgradeChargesTheOldLevelsPrice) {
  OpenBoosters();
  // One gold short comes first: 13,199 must leave the button off and exactly 13,200 must turn it
  // on.
  player->gold = 13200 - 1;
  host.RunFor(1.1);
  EXPECT_FALSE(watering->costButton->interactable);
  player->gold = 13200;
  host.RunFor(1.1);  // the once-a-second check
  ASSERT_TRUE(watering->costButton->interactable);
  // The charge is the level-1 price of 13,200, which takes the gold to exactly 0; 30,720 is what
  // the next upgrade costs.
  Upgrade(watering);
  EXPECT_EQ(player->gold, 0);
  EXPECT_EQ(watering->level, 2);
  EXPECT_EQ(Name(watering), "Lv2. Watering");
  // Level 2: 1.4^8.4 truncates to 16, times 2 x 12 = 384; x80.
  EXPECT_EQ(watering->UpgradeCost(), 384 * 80);
  EXPECT_EQ(Price(watering), "30.7K");
  EXPECT_EQ(Desc(watering), "5 click/s in 11s");
  // The button follows at once, not a second later.
  EXPECT_FALSE(watering->costButton->interactable);
}

TEST_F(BoosterUpgradeTest, AStalePressIsRefusedAndRefreshesTheButton) {
  OpenBoosters();
  // Enough for either upgrade, not for both.
  player->gold = 13200 + 8250 - 1;
  host.RunFor(1.1);
  ASSERT_TRUE(watering->costButton->interactable);
  ASSERT_TRUE(fertilizer->costButton->interactable);
  Upgrade(watering);
  ASSERT_EQ(player->gold, 8249);
  // The Fertilizer's button still shows the gold of the last check.
  ASSERT_TRUE(fertilizer->costButton->interactable);
  // The button is still enabled, but the 8,249 gold left is one short of the 8,250 price.
  // OnClickUpgrade has to compare the gold again itself; a refusal leaves gold and level alone and
  // turns the button off without waiting for the next check.
  fertilizer->OnClickUpgrade();
  EXPECT_EQ(player->gold, 8249);
  EXPECT_EQ(fertilizer->level, 1);
  EXPECT_FALSE(fertilizer->costButton->interactable);
}

TEST_F(BoosterUpgradeTest, UpgradingThePesticideChangesTheAmountShownAndPaid) {
  OpenBoosters();
  player->gold = 2970;
  host.RunFor(1.1);
  Upgrade(pesticide);
  ASSERT_EQ(pesticide->level, 2);
  // 384 is the base value at level 2, so the amount is 4,608; the label cuts it to 4.60K and drops
  // the trailing zero.
  EXPECT_EQ(pesticide->totalAmount, 384 * 12);
  EXPECT_EQ(Desc(pesticide), "Receive 4.6K gold");
  // The payout is measured as a difference, so it does not depend on what the upgrade left over.
  const int64_t before = player->gold;
  Use(pesticide);
  EXPECT_EQ(player->gold - before, 384 * 12);
}

TEST_F(BoosterUpgradeTest, EachBonusCallbackRedrawsExactlyItsOwnBooster) {
  struct Case {
    const char* what;
    void (*set)(BonusManager&, int32_t);
    int32_t value;
    size_t booster;
    const char* description;
  };
  const Case cases[] = {
      {"clicks", [](BonusManager& m, int32_t v) { m.SetClickPerSec(v); }, 3, 0, "8 click/s in 10s"},
      {"x3 gold", [](BonusManager& m, int32_t v) { m.SetX3GoldPercent(v); }, 15, 1, "x2.15 gold in 10s"},
      // 1,980 + 10 % = 2,178.
      {"pesticide gold", [](BonusManager& m, int32_t v) { m.SetGetGoldPercent(v); }, 10, 2, "Receive 2.17K gold"},
      {"idle gold", [](BonusManager& m, int32_t v) { m.SetIdleGoldPercent(v); }, 100, 3,
       "Receive 6 gold/s while far away"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string before[4];
    for (size_t i = 0; i < 4; ++i) before[i] = Desc(At(i));
    c.set(*bonus, c.value);
    for (size_t i = 0; i < 4; ++i) {
      if (i == c.booster) EXPECT_EQ(Desc(At(i)), c.description);
      else EXPECT_EQ(Desc(At(i)), before[i]) << "booster " << i;
    }
  }
  // Binding again adds nothing: one booster per callback (the garden is empty).
  bonus->ReferObjects();
  EXPECT_EQ(bonus->OnClickPerSecChange.Count(), 1u);
  EXPECT_EQ(bonus->OnX3GoldPercentChange.Count(), 1u);
  EXPECT_EQ(bonus->OnGetGoldPercentChange.Count(), 1u);
  EXPECT_EQ(bonus->OnIdleGoldPercentChange.Count(), 1u);
  // Taking the clicks away again gives the base five back.
  bonus->SetClickPerSec(0);
  EXPECT_EQ(watering->totalClick, 5);
}

TEST_F(BoosterUpgradeTest, DescriptionsForLevelsAndBonuses) {
  struct Case {
    size_t booster;
    int32_t level;
    int32_t percent;  // the booster's own bonus total
    const char* description;
  };
  const Case cases[] = {
      {0, 1, 0, "5 click/s in 10s"},
      {0, 3, 3, "8 click/s in 12s"},
      {1, 1, 0, "x2 gold in 10s"},
      {1, 1, 15, "x2.15 gold in 10s"},
      {1, 5, 50, "x2.5 gold in 14s"},
      {1, 1, 125, "x3.25 gold in 10s"},
      {2, 5, 0, "Receive 18K gold"},                    // 1,500 x 12
      {2, 10, 10, "Receive 73.9K gold"},                // 5,600 x 12 = 67,200, plus 6,720
      {3, 10, 0, "Receive 112 gold/s while far away"},  // 5,600 / 50
      {3, 10, 50, "Receive 168 gold/s while far away"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    Booster* b = At(c.booster);
    b->SetLevel(c.level);
    switch (c.booster) {
      case 0: bonus->SetClickPerSec(c.percent); break;
      case 1: bonus->SetX3GoldPercent(c.percent); break;
      case 2: bonus->SetGetGoldPercent(c.percent); break;
      default: bonus->SetIdleGoldPercent(c.percent); break;
    }
    EXPECT_EQ(Desc(b), c.description);
  }
}

TEST_F(BoosterUpgradeTest, BonusArithmeticSaturates) {
  // Far past the 64-bit range of the base curve: amounts and prices stay at the top, never wrap.
  pesticide->SetLevel(2000);
  bonus->SetGetGoldPercent(50);
  EXPECT_EQ(pesticide->amount, INT64_MAX);
  EXPECT_EQ(pesticide->totalAmount, INT64_MAX);
  EXPECT_EQ(pesticide->UpgradeCost(), INT64_MAX);
  scarecrow->SetLevel(2000);
  bonus->SetIdleGoldPercent(INT32_MAX);
  EXPECT_EQ(scarecrow->TotalAmount(), INT64_MAX);
  bonus->SetClickPerSec(INT32_MAX);
  EXPECT_EQ(watering->totalClick, INT32_MAX);
  // An upgrade at the top price is refused unless the gold covers it.
  player->gold = INT64_MAX - 1;
  pesticide->OnClickUpgrade();
  EXPECT_EQ(pesticide->level, 2000);
  EXPECT_EQ(player->gold, INT64_MAX - 1);
  // A capped price is never affordable, not even by gold capped at the same top.
  player->gold = INT64_MAX;
  pesticide->CostButtonListener();
  EXPECT_FALSE(pesticide->costButton->interactable);
  pesticide->OnClickUpgrade();
  EXPECT_EQ(pesticide->level, 2000);
  EXPECT_EQ(player->gold, INT64_MAX);
}

}  // namespace
}  // namespace verdant
