#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "boosters/BoosterSceneFixture.h"
#include "garden/PlantProfitUI.h"
#include "items/BonusManager.h"

namespace verdant {
namespace {

// The top bar's gold per second: what the garden's income ticks pay each second, bonuses and a
// running Fertilizer included, redrawn when the income changes.
struct GoldPerSecondScene : BoosterSceneFixture {
  std::string Label() { return Text(playerUI->goldPerSecond); }
  // What the last tick of every planted slot paid, as its income label shows it (the amounts
  // here are under 1000, so written whole): the garden's income of one second.
  int64_t PaidByTheLastTicks() {
    int64_t sum = 0;
    for (size_t i = 0; i < garden->plants.size(); ++i) {
      if (!garden->plants[i]) continue;
      const std::string label = Text(Slot(static_cast<int32_t>(i))->plantProfitUI->gold);
      const std::string prefix = "<sprite=1>";
      EXPECT_EQ(label.rfind(prefix, 0), 0u) << label;
      sum += std::stoll(label.substr(prefix.size()));
    }
    return sum;
  }
};

TEST_F(GoldPerSecondScene, TheTopBarFollowsTheIncomeAsItChanges) {
  EXPECT_EQ(Label(), "+0/s");
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* label;
  };
  const std::vector<Step> steps{
      {"a level-1 sprout planted", [&] { Place(MakePlant(0, 1), 0); }, "+25/s"},
      {"a second one", [&] { Place(MakePlant(0, 1), 1); }, "+50/s"},
      {"a plant of line 2", [&] { Place(MakePlant(2, 1), 2); }, "+98/s"},  // 48 a tick
      {"the Fertilizer",
       [&] {
         OpenBoosters();
         Use(fertilizer);
       },
       "+294/s"},
      {"the Fertilizer over", [&] { Advance(10.2); }, "+98/s"},
      {"+50 % plant gold", [&] { bonus->SetGoldPercent(50); }, "+146/s"},  // 37 + 37 + 72
      {"the second sprout uprooted", [&] { garden->UprootPlant(1); }, "+109/s"},
      {"the wheel's x2", [&] { bonus->SetSpinReward(2); }, "+219/s"},  // 75 + 144
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    host.Frame();
    EXPECT_EQ(Label(), s.label);
    EXPECT_EQ("+" + std::to_string(playerUI->ShownGoldPerSecond()) + "/s", s.label);
  }
  // The figure is what the ticks pay.
  Advance(1.1);
  EXPECT_EQ(PaidByTheLastTicks(), playerUI->ShownGoldPerSecond());
}

TEST_F(GoldPerSecondScene, AnUpgradeInTheShopShowsAtOnce) {
  player->gold = 1'000'000;
  OpenShop();
  BuyAndPlant(0, 0);
  ASSERT_FALSE(HasFatalFailure());
  host.Frame();
  EXPECT_EQ(Label(), "+25/s");
  host.RunFor(0.5);  // the footer is back
  OpenShop();
  ASSERT_FALSE(HasFatalFailure());
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(Press(Row(0)->upgradeButton));
  host.Frame();
  EXPECT_EQ(garden->plants[0]->level, 6);
  EXPECT_EQ(Label(), "+35/s");
  // The Fertilizer on top of the upgrade.
  ASSERT_TRUE(Press(leftTabs[1]));
  Use(fertilizer);
  host.Frame();
  EXPECT_EQ(Label(), "+105/s");
  Advance(1.1);
  EXPECT_EQ(PaidByTheLastTicks(), 105);
}

}  // namespace
}  // namespace verdant
