/*
 * Follows the use timers frame by frame through Ready, the effect, the cooldown and back to Ready.
 * Most checks come in pairs, one frame before a change is due and on the frame itself, measured
 * from the game time that Use returns. The effects are observed from outside, through plant
 * income, the player's gold, the timer's label and icon, and the prompt flag, which counts the
 * ready boosters. Later tests disturb the cycle with a frozen clock, reset requests, a deactivated
 * row and a reopened scene.
 */
#include <vector>

#include "boosters/BoosterSceneFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "garden/Plant.h"
#include "garden/PlantProfitUI.h"
#include "garden/Pool.h"
#include "ui/AudioManager.h"
#include "ui/MyColor.h"

namespace verdant {
namespace {

using BoosterTimerTest = BoosterSceneFixture;

// A first-generation plant of kind 0 at level 1 pays 25 gold and 25 experience per tick.
PlantPtr Sprout(const PlantSet* set) {
  // Generation and level are set on a clone, so the plant set's own entry is left for the next
  // caller.
  PlantPtr p = set->plantSet.at(0)->GetClone();
  p->SetGeneration(1);
  p->SetLevel(1);
  return p;
}

// The cooldown lasts 91 seconds because the label shows each second from 01:30 down to 00:00, and
// zero gets a full second too. With the effect's 10.1 seconds, Ready returns at 101.1.
TEST_F(BoosterTimerTest, FertilizerTriplesIncomeForTenPointOneSecondsThenCoolsDownForNinetyOne) {
  garden->PlantPlant(Sprout(plantSet), 0);
  const PlantPtr plant = garden->plants.at(0);
  ASSERT_EQ(plant->totalGold, 25);
  OpenBoosters();
  BoosterTimer* timer = TimerOf(fertilizer);
  EXPECT_EQ(TimerLabel(timer), "Ready");
  const double t0 = Use(fertilizer);

  EXPECT_TRUE(bonus->IsX3Gold());
  EXPECT_EQ(plant->totalGold, 75);
  EXPECT_EQ(TimerLabel(timer), "Using...");
  EXPECT_TRUE(SameColor(timer->useBoosterImage->color, MyColor::GREEN));
  EXPECT_FALSE(timer->useBoosterButton->interactable);
  // Three boosters have timers, the Scarecrow having none, so one in use leaves two ready. A
  // cooling booster does not count either: the flag returns to 3 only at Ready.
  EXPECT_EQ(prompts->BoosterPromptFlag(), 2);

  AdvanceTo(t0 + 5.0);
  EXPECT_NEAR(timer->icon->fillAmount, 0.5f, 0.02f);  // the icon runs down with the effect
  AdvanceTo(t0 + 10.1 - FRAME);
  EXPECT_TRUE(bonus->IsX3Gold());
  AdvanceTo(t0 + 10.1);
  EXPECT_FALSE(bonus->IsX3Gold());
  EXPECT_EQ(plant->totalGold, 25);
  EXPECT_EQ(TimerLabel(timer), "01:30");
  EXPECT_TRUE(SameColor(timer->useBoosterImage->color, MyColor::BRED));
  EXPECT_EQ(timer->icon->fillAmount, 0.0f);
  EXPECT_EQ(timer->CurrentPhase(), BoosterTimer::Phase::Cooldown);

  AdvanceTo(t0 + 10.1 + 45.0);
  EXPECT_EQ(TimerLabel(timer), "00:45");
  AdvanceTo(t0 + 101.1 - FRAME);
  EXPECT_EQ(TimerLabel(timer), "00:00");
  EXPECT_FALSE(timer->useBoosterButton->interactable);
  AdvanceTo(t0 + 101.1);
  EXPECT_EQ(TimerLabel(timer), "Ready");
  EXPECT_TRUE(timer->useBoosterButton->interactable);
  EXPECT_TRUE(SameColor(timer->useBoosterImage->color, MyColor::BLUE));
  EXPECT_EQ(timer->icon->fillAmount, 1.0f);
  EXPECT_EQ(prompts->BoosterPromptFlag(), 3);
}

TEST_F(BoosterTimerTest, TheIncomeLabelShowsTripleIncomeWhileTheFertilizerRuns) {
  garden->PlantPlant(Sprout(plantSet), 0);
  OpenBoosters();
  const double t0 = Use(fertilizer);
  // The label is read well inside the effect and 1.9 seconds after its end, so the test does not
  // tie the redraw to a particular frame.
  AdvanceTo(t0 + 2.0);
  EXPECT_EQ(Text(Slot(0)->plantProfitUI->gold), "<sprite=1>75");
  AdvanceTo(t0 + 12.0);
  EXPECT_EQ(Text(Slot(0)->plantProfitUI->gold), "<sprite=1>25");
}

TEST_F(BoosterTimerTest, PesticidePaysOnceAndShowsTheCountdownInTheSameFrame) {
  OpenBoosters();
  BoosterTimer* timer = TimerOf(pesticide);
  const int64_t before = player->gold;
  const double t0 = Use(pesticide);
  // The garden is empty, so no plant income mixes with the payment and the gold can be compared
  // exactly.
  EXPECT_EQ(player->gold, before + 1980);
  EXPECT_EQ(TimerLabel(timer), "01:30");
  EXPECT_EQ(timer->CurrentPhase(), BoosterTimer::Phase::Cooldown);
  // A press on the cooling button does nothing.
  EXPECT_FALSE(timer->useBoosterButton->interactable);
  // The handler is called directly, past the button's interactable flag, so the refusal has to
  // come from the timer itself.
  timer->OnClickUseBooster();
  AdvanceTo(t0 + 91.0 - FRAME);
  EXPECT_EQ(player->gold, before + 1980);
  EXPECT_EQ(TimerLabel(timer), "00:00");
  AdvanceTo(t0 + 91.0);
  EXPECT_EQ(TimerLabel(timer), "Ready");
  EXPECT_EQ(player->gold, before + 1980);
}

TEST_F(BoosterTimerTest, WateringTapsEveryPlantTheRateSpreadOverFiveSubSteps) {
  struct Case {
    int32_t clicks;         // items' clicks per second; the total adds the base five
    std::vector<int> taps;  // per sub-step, over two seconds
  };
  // Each second's clicks are divided by five and the remainder goes one each to the first
  // sub-steps. For 7 that is 1 each with 2 left over, so 2, 2, 1, 1, 1; for 12 it is 2 each with 2
  // left over, so 3, 3, 2, 2, 2.
  const Case cases[] = {
      {0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},  // 5
      {2, {2, 2, 1, 1, 1, 2, 2, 1, 1, 1}},  // 7
      {3, {2, 2, 2, 1, 1, 2, 2, 2, 1, 1}},  // 8
      {7, {3, 3, 2, 2, 2, 3, 3, 2, 2, 2}},  // 12
  };
  OpenBoosters();
  for (const Case& c : cases) {
    SCOPED_TRACE(5 + c.clicks);
    bonus->SetClickPerSec(c.clicks);
    ASSERT_EQ(watering->totalClick, 5 + c.clicks);
    // Two sprouts; their income ticks fall half a second away from the sub-steps.
    garden->PlantPlant(Sprout(plantSet), 0);
    garden->PlantPlant(Sprout(plantSet), 1);
    host.RunFor(0.4);
    BoosterTimer* timer = TimerOf(watering);
    int64_t gold = player->gold;
    const double t0 = Use(watering);
    // The first sub-step runs within the press, so it is measured around Use. One tap on both
    // plants pays 2 x 25 gold; an income tick in a measured frame would pay the same and count as
    // an extra tap.
    std::vector<int> taps{static_cast<int>((player->gold - gold) / (2 * 25))};
    for (int k = 1; k < 10; ++k) {
      // Stops just short of the sub-step, so that the gold gained in the single frame below
      // belongs to that sub-step alone.
      AdvanceTo(t0 + 0.2 * k - 1.5 * FRAME);
      gold = player->gold;
      host.Frame();
      taps.push_back(static_cast<int>((player->gold - gold) / (2 * 25)));
    }
    EXPECT_EQ(taps, c.taps);
    // Ten seconds of taps, then the cooldown.
    AdvanceTo(t0 + 10.0 - FRAME);
    EXPECT_EQ(TimerLabel(timer), "Using...");
    AdvanceTo(t0 + 10.0);
    EXPECT_EQ(TimerLabel(timer), "01:30");
    // Every tap showed its profit over the slots.
    EXPECT_GT(Pool::Instance()->profitsMade, 0u);
    // The skip is taken up at the cooldown's next one-second step, so 1.1 seconds are enough to
    // reach Ready for the next case.
    timer->skipCountdown = true;
    host.RunFor(1.1);
    ASSERT_EQ(TimerLabel(timer), "Ready");
    garden->UprootPlant(0);
    garden->UprootPlant(1);
  }
}

TEST_F(BoosterTimerTest, NothingMovesWhileTheTimeScaleIsZero) {
  garden->PlantPlant(Sprout(plantSet), 0);
  OpenBoosters();
  const double t0 = Use(fertilizer);
  const double w0 = Use(watering);
  AdvanceTo(t0 + 3.0);
  const float fertilizerFill = TimerOf(fertilizer)->icon->fillAmount;
  const float wateringFill = TimerOf(watering)->icon->fillAmount;
  const int64_t gold = player->gold;
  host.engine().GetTime().timeScale = 0.0f;
  // Far longer than the 7.1 seconds the Fertilizer has left, so a timer running on real time would
  // have ended by now.
  host.RunFor(30.0);
  EXPECT_EQ(player->gold, gold);
  EXPECT_TRUE(bonus->IsX3Gold());
  EXPECT_EQ(TimerOf(fertilizer)->icon->fillAmount, fertilizerFill);
  EXPECT_EQ(TimerOf(watering)->icon->fillAmount, wateringFill);
  EXPECT_EQ(TimerLabel(TimerOf(fertilizer)), "Using...");
  // Has to be restored before AdvanceTo, which waits for game time that does not pass at scale
  // zero.
  host.engine().GetTime().timeScale = 1.0f;
  // Game time stood still, so the effect ends where it would have.
  AdvanceTo(t0 + 10.1 - FRAME);
  EXPECT_TRUE(bonus->IsX3Gold());
  AdvanceTo(t0 + 10.1);
  EXPECT_FALSE(bonus->IsX3Gold());
  (void)w0;
}

// The markers show whether any booster is ready, not how many: they stay at full alpha for flags 2
// and 1 and change only on reaching or leaving 0.
TEST_F(BoosterTimerTest, ThePromptMarkersHideAtZeroReadyBoostersAndShowAgainAtOne) {
  OpenBoosters();
  CanvasGroup* tab = prompts->boosterPromptCG;
  CanvasGroup* footerMark = prompts->rightFooterpromptCG;
  ASSERT_EQ(tab->alpha, 1.0f);
  const double t0 = Use(pesticide);
  EXPECT_EQ(prompts->BoosterPromptFlag(), 2);
  Use(fertilizer);
  EXPECT_EQ(prompts->BoosterPromptFlag(), 1);
  EXPECT_EQ(tab->alpha, 1.0f);
  Use(watering);
  EXPECT_EQ(prompts->BoosterPromptFlag(), 0);
  EXPECT_EQ(tab->alpha, 0.0f);
  EXPECT_EQ(footerMark->alpha, 0.0f);
  // The Pesticide is ready first (no effect, 91 s of cooldown).
  AdvanceTo(t0 + 91.0);
  EXPECT_EQ(prompts->BoosterPromptFlag(), 1);
  EXPECT_EQ(tab->alpha, 1.0f);
  EXPECT_EQ(footerMark->alpha, 1.0f);
  // By now the other two are ready as well, each needing about 101 seconds from its own press.
  AdvanceTo(t0 + 120.0);
  EXPECT_EQ(prompts->BoosterPromptFlag(), 3);
}

TEST_F(BoosterTimerTest, ResetRequestsRestartTheEffectAndSkipTheCooldown) {
  OpenBoosters();
  BoosterTimer* timer = TimerOf(fertilizer);
  const double t0 = Use(fertilizer);
  AdvanceTo(t0 + 7.0);
  // Both requests are made during the effect but act at different times: isReset restarts the
  // effect on the next frame, while skipCountdown waits until the effect has ended.
  timer->isReset = true;
  timer->skipCountdown = true;
  host.Frame();
  const double restart = Now();
  // The effect starts over at full length ...
  AdvanceTo(restart + 9.9);
  EXPECT_TRUE(bonus->IsX3Gold());
  EXPECT_EQ(TimerLabel(timer), "Using...");
  // ... and its end goes straight to Ready.
  AdvanceTo(restart + 10.3);
  EXPECT_FALSE(bonus->IsX3Gold());
  EXPECT_EQ(TimerLabel(timer), "Ready");
  EXPECT_TRUE(timer->useBoosterButton->interactable);
  EXPECT_EQ(prompts->BoosterPromptFlag(), 3);

  // During a cooldown, a skip ends it at the next one-second step.
  BoosterTimer* pest = TimerOf(pesticide);
  const double p0 = Use(pesticide);
  AdvanceTo(p0 + 30.5);
  pest->skipCountdown = true;
  AdvanceTo(p0 + 31.0 - FRAME);
  // The label still shows 90 - 30 = 60 seconds: the request made at 30.5 changes nothing until the
  // step at 31.
  EXPECT_EQ(TimerLabel(pest), "01:00");
  AdvanceTo(p0 + 31.0);
  EXPECT_EQ(TimerLabel(pest), "Ready");
  // A request made while ready is cleared by the next use.
  pest->skipCountdown = true;
  const double p1 = Use(pesticide);
  AdvanceTo(p1 + 1.0);
  // A leftover request would have ended this cooldown at its first step; instead the label has
  // counted one second down from 01:30.
  EXPECT_EQ(TimerLabel(pest), "01:29");
}

TEST_F(BoosterTimerTest, ATimerStoppedMidUseEndsTheEffectAndIsReadyAgain) {
  garden->PlantPlant(Sprout(plantSet), 0);
  const PlantPtr plant = garden->plants.at(0);
  OpenBoosters();
  BoosterTimer* timer = TimerOf(fertilizer);
  const double t0 = Use(fertilizer);
  AdvanceTo(t0 + 3.0);
  ASSERT_TRUE(bonus->IsX3Gold());
  ASSERT_EQ(prompts->BoosterPromptFlag(), 2);
  timer->gameObject().SetActive(false);
  // No frame runs between the deactivation and these checks, so the effect must be undone within
  // SetActive itself, not at a later update.
  EXPECT_FALSE(bonus->IsX3Gold());
  EXPECT_EQ(plant->totalGold, 25);
  EXPECT_EQ(prompts->BoosterPromptFlag(), 3);
  host.RunFor(20.0);
  EXPECT_FALSE(bonus->IsX3Gold());
  timer->gameObject().SetActive(true);
  host.Frame();
  EXPECT_EQ(TimerLabel(timer), "Ready");
  EXPECT_TRUE(timer->useBoosterButton->interactable);
  EXPECT_EQ(timer->icon->fillAmount, 1.0f);
  // And it can be used again.
  const double t1 = Use(fertilizer);
  EXPECT_TRUE(bonus->IsX3Gold());
  // Exactly 2 again shows that the stopped use gave its ready count back once, not twice.
  EXPECT_EQ(prompts->BoosterPromptFlag(), 2);
  AdvanceTo(t1 + 10.1);
  EXPECT_FALSE(bonus->IsX3Gold());

  // A timer stopped while cooling down is ready again too.
  BoosterTimer* pest = TimerOf(pesticide);
  Use(pesticide);
  ASSERT_EQ(prompts->BoosterPromptFlag(), 1);  // the Fertilizer is still cooling down
  pest->gameObject().SetActive(false);
  pest->gameObject().SetActive(true);
  host.Frame();
  EXPECT_EQ(TimerLabel(pest), "Ready");
  EXPECT_EQ(prompts->BoosterPromptFlag(), 2);
}

}  // namespace
}  // namespace verdant

namespace verdant {
namespace {

TEST_F(BoosterTimerTest, AUseAndAnUpgradeEachPlayTheirSound) {
  OpenBoosters();
  AudioManager* audioManager = AudioManager::Instance();
  player->gold = 2970;
  host.RunFor(1.1);
  // Drops the sounds made so far, such as those of opening the page, so the list holds just the
  // use and the upgrade, in that order.
  host.audio().effects.clear();
  Use(watering);
  Upgrade(pesticide);
  const auto& e = host.audio().effects;
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].clip, audioManager->sfxAudioClips[static_cast<size_t>(AudioName::UseBooster)]);
  EXPECT_EQ(e[1].clip, audioManager->sfxAudioClips[static_cast<size_t>(AudioName::UpgradeBooster)]);
}

}  // namespace
}  // namespace verdant

namespace verdant {
namespace {

TEST_F(BoosterTimerTest, LeavingTheSceneWhileEffectsRunEndsThemCleanly) {
  garden->PlantPlant(Sprout(plantSet), 0);
  OpenBoosters();
  Use(fertilizer);
  Use(watering);
  host.RunFor(2.0);
  ASSERT_TRUE(bonus->IsX3Gold());
  // The next run of the scene starts from nothing running.
  const BonusManager* before = bonus;
  // The scene is replaced while both effects are in mid-run. The old manager's address is only
  // compared afterwards, never followed.
  Reopen();
  BonusManager* fresh = BonusManager::Instance();
  ASSERT_NE(fresh, before);
  EXPECT_FALSE(fresh->IsX3Gold());
  EXPECT_EQ(PromptManager::Instance()->BoosterPromptFlag(), 3);
  // Stops before index 3, the Scarecrow, whose row has no timer to ask.
  for (size_t i = 0; i < 3; ++i) {
    BoosterTimer* t = TimerOf(BoosterManager::Instance()->boosters[i]);
    EXPECT_EQ(t->CurrentPhase(), BoosterTimer::Phase::Ready);
    EXPECT_EQ(TimerLabel(t), "Ready");
  }
}

}  // namespace
}  // namespace verdant
