#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "persistence/GameData.h"
#include "wheel/WheelSceneFixture.h"

namespace verdant {
namespace {

TEST(SpinDrawTest, TheFirstSectorWhoseRunningSumReachesTheRollIsDrawn) {
  const std::vector<int32_t> chances = {30, 25, 20, 10, 10, 5};
  struct Case {
    int32_t roll;
    int32_t sector;
  };
  // The running sums are 30, 55, 75, 85, 95 and 100. A roll equal to a sum still belongs to that
  // sector, so 55 gives sector 1 and 56 gives sector 2.
  const Case cases[] = {{1, 0}, {30, 0}, {31, 1}, {55, 1}, {56, 2}, {75, 2}, {76, 3}, {95, 4}, {96, 5}, {100, 5}};
  for (const Case& c : cases) EXPECT_EQ(SpinManager::DrawSector(chances, c.roll, 3), c.sector) << "roll " << c.roll;
  // Chances adding up to 95: a roll above 95 repeats the previous spin's sector.
  const std::vector<int32_t> short95 = {30, 25, 20, 10, 5, 5};
  // The last argument is the previous sector, returned when no sum reaches the roll. The sums end
  // at 95 here, so 96 falls through to it while 95 still draws sector 5.
  EXPECT_EQ(SpinManager::DrawSector(short95, 100, 3), 3);
  EXPECT_EQ(SpinManager::DrawSector(short95, 96, 0), 0);
  EXPECT_EQ(SpinManager::DrawSector(short95, 95, 0), 5);
}

using WheelTest = WheelSceneFixture;

TEST_F(WheelTest, ATicketComesFromAnAdvertisementAndOnlyOneIsHeld) {
  OpenWheel();
  EXPECT_EQ(Text(wheel->spinButtonText), "Loading...");
  EXPECT_FALSE(wheel->watchAdButton->interactable);
  EXPECT_FALSE(wheel->spinButton->interactable);
  ASSERT_TRUE(RunUntil([&] { return wheel->AdState(); }, 10.0));
  EXPECT_EQ(Text(wheel->spinButtonText), "Watch Ads");
  EXPECT_TRUE(wheel->watchAdButton->interactable);
  EXPECT_FALSE(wheel->spinButton->interactable);

  ASSERT_TRUE(Press(wheel->watchAdButton));
  ASSERT_TRUE(ads.Showing());
  ASSERT_TRUE(RunUntil([&] { return ads.CountdownText(RealTime()) == "Reward earned"; }, 6.0));
  CloseAd();
  EXPECT_TRUE(wheel->SpinState());
  EXPECT_TRUE(wheel->spinButton->interactable);
  EXPECT_FALSE(wheel->watchAdButton->interactable);
  // The next advertisement loads while the ticket is held: its button stays off, so no second
  // ticket can be watched for and lost.
  ASSERT_TRUE(RunUntil([&] { return spinAds->IsLoaded(); }, 5.0));
  host.Frame();
  EXPECT_EQ(Text(wheel->spinButtonText), "Watch Ads");
  EXPECT_FALSE(wheel->watchAdButton->interactable);
  // The result is ignored because the press should do nothing; what counts is that no
  // advertisement opens.
  Press(wheel->watchAdButton);
  EXPECT_FALSE(ads.Showing());

  // Spinning: both buttons off; afterwards the advertisement button again.
  Only(0);
  ASSERT_TRUE(Press(wheel->spinButton));
  EXPECT_TRUE(wheel->Spinning());
  // The ticket is spent when the spin starts, not when it lands.
  EXPECT_FALSE(wheel->SpinState());
  EXPECT_FALSE(wheel->spinButton->interactable);
  EXPECT_FALSE(wheel->watchAdButton->interactable);
  // Must be fatal: back() on an empty container is undefined.
  ASSERT_FALSE(host.audio().effects.empty());
  EXPECT_EQ(host.audio().effects.back().clip, content.effectClips[static_cast<size_t>(AudioName::SpinWheel)]);
  while (wheel->Spinning()) host.Frame();
  EXPECT_TRUE(wheel->watchAdButton->interactable);
  EXPECT_FALSE(wheel->spinButton->interactable);
}

TEST_F(WheelTest, TheSpinEasesOntoTheDrawnSectorInTimeRateTimesItsTurns) {
  OpenWheel();
  // Going from sector 4 (240 degrees) to sector 1 (60 degrees) makes the wheel pass zero, as it
  // may not turn back to a smaller angle.
  for (int32_t sector : {2, 4, 1}) {
    SCOPED_TRACE(sector);
    Only(sector);
    wheel->GiveTicket();
    ASSERT_TRUE(Press(wheel->spinButton));
    // The turn starts from where the wheel stands, within one turn.
    const float start = std::fmod(Rotation(), 360.0f);
    const double t0 = Now();
    const float duration = wheel->spinDuration;
    EXPECT_TRUE(wheel->randomTime >= 1 && wheel->randomTime <= 3);
    // One, two or three turns last 5, 10 or 15 seconds.
    EXPECT_FLOAT_EQ(duration, 5.0f * static_cast<float>(wheel->randomTime));
    float last = start;
    bool checkedHalfway = false;
    while (wheel->Spinning()) {
      host.Frame();
      const float now = Rotation();
      EXPECT_GE(now, last - 1e-3f) << "the wheel only turns forward";
      last = now;
      if (!checkedHalfway && Now() - t0 >= duration * 0.5) {
        // An easing that slows to a stop has covered more than half the turn at half the time.
        checkedHalfway = true;
        // For a turn from 0 to 480 degrees, say, the wheel must be past 240 at half time; a steady
        // speed would only just be there.
        EXPECT_GT(now - start, 0.5f * (wheel->targetAngle - start));
      }
    }
    // The end is noticed only on a frame, hence a tolerance of two frames at 60 per second.
    EXPECT_NEAR(Now() - t0, duration, 2.0 / 60.0);
    EXPECT_FLOAT_EQ(Rotation(), wheel->targetAngle);
    // Six sectors of 60 degrees each: sector 4 stops at 240 once whole turns are removed.
    EXPECT_NEAR(std::fmod(Rotation(), 360.0f), 60.0f * static_cast<float>(sector), 1e-3f);
    EXPECT_EQ(wheel->itemNumber, sector);
  }
}

// The shipped chances (30, 25, 20, 10, 10, 5 in data/wheel.json) against pinned rolls of 1 to
// 100: each roll lands on the sector whose running sum first reaches it.
TEST_F(WheelTest, PinnedRollsLandOnTheShippedSectors) {
  OpenWheel();
  ASSERT_EQ(wheel->prizeChance, (std::vector<int32_t>{30, 25, 20, 10, 10, 5}));
  struct Case {
    int32_t roll;
    int32_t sector;
  };
  for (const Case c : {Case{1, 0}, Case{30, 0}, Case{31, 1}, Case{95, 4}, Case{96, 5}, Case{100, 5}}) {
    SCOPED_TRACE(c.roll);
    // A source whose spin draws its turns (1 to 3) and then this roll (1 to 100).
    uint64_t seed = 1;
    for (;; ++seed) {
      Random probe(seed);
      probe.Range(1, 4);
      if (probe.Range(1, 101) == c.roll) break;
    }
    Random source(seed);
    wheel->random = &source;
    wheel->itemNumber = c.sector == 3 ? 2 : 3;  // a previous sector the roll does not pick
    wheel->GiveTicket();
    ASSERT_TRUE(Press(wheel->spinButton));
    wheel->random = nullptr;
    EXPECT_EQ(wheel->itemNumber, c.sector);
    while (wheel->Spinning()) host.Frame();
    EXPECT_NEAR(std::fmod(Rotation(), 360.0f), 60.0f * static_cast<float>(c.sector), 1e-3f);
  }
}

TEST_F(WheelTest, AFifteenSecondSpinWithATenSecondAdvertisementLastsTwentyFive) {
  OpenWheel();
  WaitForAds();
  uint64_t seed = 1;
  while (Random(seed).Range(1, 4) != 3) ++seed;  // a source whose first draw is three turns
  // A fresh source with the found seed, because the search used up the first draw of its temporary
  // one.
  Random r(seed);
  wheel->random = &r;
  Only(0);
  wheel->GiveTicket();
  ASSERT_TRUE(Press(wheel->spinButton));
  // r is local to this test and the wheel holds only a pointer to it. The draw is made during the
  // press, so the pointer can be cleared straight away.
  wheel->random = nullptr;
  ASSERT_EQ(wheel->randomTime, 3);
  // Real time keeps running during the pause while the spin does not: 2 s of spin, 10 s of
  // advertisement until 12, then the remaining 13 s make 25.
  const double start = RealTime();
  host.RunFor(2.0);
  gold->AssignOnReward([] {});
  gold->WatchAd();
  host.Frame();
  ASSERT_TRUE(Paused());
  const float frozen = Rotation();
  while (RealTime() - start < 12.0) host.Frame();
  EXPECT_EQ(Rotation(), frozen) << "the wheel stands while the advertisement plays";
  CloseAd();
  while (wheel->Spinning()) host.Frame();
  EXPECT_NEAR(RealTime() - start, 25.0, 0.1);
}

TEST_F(WheelTest, AHigherMultiplierIsKeptTheGardenFollowsAndEachWinAddsTenToTheJackpot) {
  BuyAndPlantFirst();
  OpenWheel();
  const PlantPtr plant = garden->plants.at(0);
  ASSERT_TRUE(plant);
  const int64_t gold1 = plant->totalGold;
  EXPECT_TRUE(Hidden(wheel->spinBonusUI));
  SpinOnce(1);  // x3
  EXPECT_TRUE(Shown(wheel->spinBonusUI));
  EXPECT_EQ(bonus->Bonus(), 3);
  EXPECT_EQ(BonusManager::Instance()->SpinReward(), 3);
  EXPECT_EQ(Text(bonus->bonusText), "x3");
  // The multiplier applies to the plant's base value, so after the x2 win below it is still gold1
  // * 3 and nothing compounds.
  EXPECT_EQ(plant->totalGold, gold1 * 3);
  EXPECT_EQ(wheel->JackpotPrize(), 10);
  SpinOnce(0);  // x2 does not lower it
  EXPECT_EQ(bonus->Bonus(), 3);
  EXPECT_EQ(Text(bonus->bonusText), "x3");
  EXPECT_EQ(plant->totalGold, gold1 * 3);
  EXPECT_EQ(wheel->JackpotPrize(), 20);
  host.RunFor(1.0);
  EXPECT_EQ(JackpotLabel(), "20");
}

// Each distinct label the counter shows from now on, until it settles.
std::vector<std::string> Count(WheelSceneFixture& f, double seconds) {
  std::vector<std::string> seen;
  const double until = f.Now() + seconds;
  while (f.Now() < until) {
    const std::string now = f.JackpotLabel();
    // The label is read before each frame runs, so the one showing on entry comes first; repeats
    // are dropped.
    if (seen.empty() || seen.back() != now) seen.push_back(now);
    f.host.Frame();
  }
  return seen;
}

TEST_F(WheelTest, TheJackpotIsPaidWhenWonAndTheCounterCountsDownInTenSteps) {
  OpenWheel();
  wheel->SetJackpotPrize(35);
  host.RunFor(1.0);
  ASSERT_EQ(JackpotLabel(), "35");
  const int64_t rubies = player->ruby;
  SpinOnce(SpinManager::JACKPOT_SECTOR);
  EXPECT_EQ(player->ruby, rubies + 35) << "paid at once";
  EXPECT_EQ(wheel->JackpotPrize(), 0);
  // The step is a tenth of the distance in whole numbers, 35 / 10 = 3. Nine steps lead from 35 to
  // 8, and the tenth goes straight to 0 instead of 5, so rounding leaves no remainder.
  EXPECT_EQ(Count(*this, 1.0), (std::vector<std::string>{"32", "29", "26", "23", "20", "17", "14", "11", "8", "0"}));
  host.RunFor(3.0);  // the celebration plays out
  EXPECT_EQ(wheel->rubyReward->completed, 1);
  EXPECT_EQ(player->ruby, rubies + 35) << "and only once";
  // An empty jackpot won pays nothing.
  SpinOnce(SpinManager::JACKPOT_SECTOR);
  // The prize was already 0 after the first win, and that second win adds nothing to the rubies.
  EXPECT_EQ(player->ruby, rubies + 35);
}

TEST_F(WheelTest, TheCounterCountsByOnesBelowTenAndEndsOnTheExactValueAfterAChange) {
  wheel->SetJackpotPrize(4);
  // 4 / 10 is 0 in whole numbers, so the step has to be at least 1 or the counter would never
  // move.
  EXPECT_EQ(Count(*this, 0.5), (std::vector<std::string>{"1", "2", "3", "4"}));
  // A change mid-count: from 4 towards 104, then to 57 after three steps.
  wheel->SetJackpotPrize(104);
  host.Frame();
  // The distance is 100, so the step is 10 and the first label is 4 + 10.
  EXPECT_EQ(JackpotLabel(), "14");
  host.RunFor(0.11);
  const int32_t shown = std::stoi(JackpotLabel());
  EXPECT_GT(shown, 14);
  EXPECT_LT(shown, 104);
  wheel->SetJackpotPrize(57);
  host.RunFor(1.0);
  // The new target is set mid-count and need not be a whole number of steps away, yet the count
  // must end exactly on it.
  EXPECT_EQ(JackpotLabel(), "57");
  EXPECT_FALSE(wheel->isIncreasePrize);
}

TEST_F(WheelTest, TheSaveCarriesTheJackpotAndHostileValuesAreMadeSound) {
  OpenWheel();
  SpinOnce(0);
  EXPECT_EQ(GameData::From(GameController::Instance()->Managers()).spinData, SpinData{10});
  struct Case {
    const char* what;
    std::optional<SpinData> record;
    int32_t jackpot;
  };
  const Case cases[] = {
      {"a saved jackpot", SpinData{70}, 70},
      {"negative", SpinData{-5}, 0},
      {"the lowest int", SpinData{INT32_MIN}, 0},
      {"no record", std::nullopt, 0},
      {"the 32-bit limit", SpinData{INT32_MAX}, INT32_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wheel->SetJackpotPrize(123);
    GameData data;
    data.spinData = c.record;
    GameController::Instance()->LoadSpinData(data);
    EXPECT_EQ(wheel->JackpotPrize(), c.jackpot);
  }
  // At the limit a win keeps the jackpot there instead of wrapping to a negative one.
  SpinOnce(0);
  EXPECT_EQ(wheel->JackpotPrize(), INT32_MAX);
  host.RunFor(1.0);
  EXPECT_EQ(JackpotLabel(), std::to_string(INT32_MAX));
}

}  // namespace
}  // namespace verdant
