/*
 * Checks a booster reset from two sides: what it does to timers in different phases, and how its
 * button depends on a rewarded advertisement. A reset sets isReset and skipCountdown on the
 * timers, and each timer acts on them according to its phase. A running effect starts over and
 * then skips its cooldown, a cooldown ends, and a ready timer holds the requests until its next
 * use clears them.
 */
#include <gtest/gtest.h>

#include "boosters/BoosterSceneFixture.h"
#include "boosters/ResetBooster.h"
#include "services/AdSceneFixture.h"

namespace verdant {
namespace {

using ResetBoosterTest = BoosterSceneFixture;
using Phase = BoosterTimer::Phase;

TEST_F(ResetBoosterTest, AResetRestartsRunningEffectsEndsCooldownsAndLeavesReadyTimersAlone) {
  OpenBoosters();
  ResetBooster* reset = ResetBooster::Instance();
  ASSERT_EQ(reset->boosterTimers.size(), 3u);
  BoosterTimer* fert = TimerOf(fertilizer);
  BoosterTimer* pest = TimerOf(pesticide);
  BoosterTimer* water = TimerOf(watering);
  const int32_t period = fertilizer->period;
  // The setup below stops 3 s before the effect ends, which needs a period longer than that.
  ASSERT_GT(period, 3);

  // Fertilizer with 3 s left; Pesticide in its cooldown; Watering ready.
  const double fertAt = Use(fertilizer);
  Use(pesticide);
  AdvanceTo(fertAt + period - 3);
  ASSERT_EQ(fert->CurrentPhase(), Phase::Effect);
  ASSERT_EQ(pest->CurrentPhase(), Phase::Cooldown);
  ASSERT_EQ(water->CurrentPhase(), Phase::Ready);
  const double resetAt = Now();
  // Read after both first uses, so the later check sees only the payment of the second Pesticide.
  const int64_t gold0 = player->gold;
  reset->RewardUser();

  AdvanceTo(resetAt + 1.05);
  EXPECT_EQ(pest->CurrentPhase(), Phase::Ready) << "the cooldown ends within a second";
  EXPECT_EQ(TimerLabel(pest), "Ready");
  Use(pesticide);  // a second payment at once
  EXPECT_EQ(player->gold, gold0 + pesticide->totalAmount);

  // Without the restart the effect would have ended 3 s after the reset. With a period of 30, say,
  // it must still run at 29.5 s and be over by 31 s.
  AdvanceTo(resetAt + period - 0.5);
  EXPECT_EQ(fert->CurrentPhase(), Phase::Effect) << "the effect started over at full length";
  EXPECT_TRUE(bonus->IsX3Gold());
  AdvanceTo(resetAt + period + 1.0);
  EXPECT_EQ(fert->CurrentPhase(), Phase::Ready) << "and ends without a cooldown";
  EXPECT_EQ(TimerLabel(fert), "Ready");
  EXPECT_FALSE(bonus->IsX3Gold());

  // The ready Watering is unchanged: its next use clears the requests and runs a full cycle.
  EXPECT_EQ(water->CurrentPhase(), Phase::Ready);
  Use(watering);
  EXPECT_FALSE(water->isReset);
  EXPECT_FALSE(water->skipCountdown);
  // Two seconds past the effect the timer is cooling down, unlike the Fertilizer above, so the old
  // skip request did not leak into this cycle.
  AdvanceTo(Now() + watering->period + 2.0);
  EXPECT_EQ(water->CurrentPhase(), Phase::Cooldown);
}

struct ResetBoosterAdTest : AdSceneFixture {};

TEST_F(ResetBoosterAdTest, TheButtonWaitsForAnAdvertisementAndOneClosedEarlyResetsNothing) {
  OpenShop();
  ResetBooster* reset = ResetBooster::Instance();
  auto* placement = GoogleResetBoosterRewardAds::Instance();
  EXPECT_FALSE(reset->resetButton->interactable);
  ASSERT_TRUE(RunUntil([&] { return placement->IsLoaded(); }, 10.0));
  EXPECT_TRUE(reset->resetButton->interactable);
  // The reset button is on the booster page, which must be the open tab for the press to land.
  ASSERT_TRUE(Press(leftTabs[1]));
  ASSERT_TRUE(Press(reset->resetButton));
  ASSERT_TRUE(ads.Showing());
  host.RunFor(1.0);
  CloseAd();  // before the reward
  for (BoosterTimer* t : reset->boosterTimers) {
    EXPECT_FALSE(t->isReset);
    EXPECT_FALSE(t->skipCountdown);
  }
  // Closing early still uses up the loaded advertisement, so the button stays off until another
  // has loaded.
  EXPECT_FALSE(reset->resetButton->interactable);
  ASSERT_TRUE(RunUntil([&] { return placement->IsLoaded(); }, 5.0));
  EXPECT_TRUE(reset->resetButton->interactable);
  // Watched to the end, every timer gets both requests.
  ASSERT_TRUE(Press(reset->resetButton));
  ASSERT_TRUE(RunUntil([&] { return ads.CountdownText(RealTime()) == "Reward earned"; }, 6.0));
  CloseAd();
  // No booster was used in this test, so nothing has consumed the requests and both can be read
  // directly.
  for (BoosterTimer* t : reset->boosterTimers) {
    EXPECT_TRUE(t->isReset);
    EXPECT_TRUE(t->skipCountdown);
  }
}

}  // namespace
}  // namespace verdant
