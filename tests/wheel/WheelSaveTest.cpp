/*
 * Plays the wheel in a scene, saves, reopens from the file and checks what survived. The jackpot
 * carries over, while the spin multiplier and an awarded ticket do not. Both tests force a sector
 * through prizeChance, give a ticket, then run frames until the wheel stands.
 */
#include <gtest/gtest.h>

#include "persistence/SaveSceneFixture.h"
#include "wheel/SpinManager.h"
#include "wheel/SpinRubyReward.h"

namespace verdant {
namespace {

using WheelSaveTest = SaveSceneFixture;

TEST_F(WheelSaveTest, AJackpotWonIsPaidOnceEvenWhenTheGameIsSavedAndQuitDuringItsAnimation) {
  SpinManager* wheel = SpinManager::Instance();
  wheel->SetJackpotPrize(35);
  ASSERT_TRUE(Save());
  Reopen();
  wheel = SpinManager::Instance();
  EXPECT_EQ(wheel->JackpotPrize(), 35) << "the jackpot comes back from the file";
  host.RunFor(1.0);
  // Read after the one-second run, so rubies credited during it cannot blur the later +35 checks.
  const int64_t rubies = player->ruby;

  wheel->prizeChance = {0, 0, 0, 0, 0, 100};
  wheel->GiveTicket();
  wheel->OnclickSpin();
  while (wheel->Spinning()) host.Frame();
  host.RunFor(0.3);  // the celebration is under way
  // Still 0 while the rubies are already in: payment comes before the animation completes, so the
  // save below holds the paid balance.
  EXPECT_EQ(wheel->rubyReward->completed, 0);
  EXPECT_EQ(player->ruby, rubies + 35);
  ASSERT_TRUE(Save());  // the save of a quit, mid-animation

  Reopen();
  host.RunFor(1.0);
  EXPECT_EQ(player->ruby, rubies + 35);
  EXPECT_EQ(SpinManager::Instance()->JackpotPrize(), 0);
  host.RunFor(3.0);
  EXPECT_EQ(player->ruby, rubies + 35) << "nothing is paid again when the new game runs";
}

TEST_F(WheelSaveTest, ANewGameStartsWithAnEmptyJackpotAndTheMultiplierAtOne) {
  SpinManager* wheel = SpinManager::Instance();
  EXPECT_EQ(wheel->JackpotPrize(), 0);
  wheel->prizeChance = {0, 0, 0, 0, 100, 0};
  wheel->GiveTicket();
  wheel->OnclickSpin();
  while (wheel->Spinning()) host.Frame();
  EXPECT_EQ(BonusManager::Instance()->SpinReward(), wheel->prize[4]);
  ASSERT_TRUE(Save());
  Reopen();
  // One spin that misses the jackpot raises it from 0 to 10.
  EXPECT_EQ(SpinManager::Instance()->JackpotPrize(), 10);
  EXPECT_EQ(BonusManager::Instance()->SpinReward(), 1) << "the multiplier lasts for one game";
  EXPECT_FALSE(SpinManager::Instance()->SpinState()) << "a ticket is not saved";
}

}  // namespace
}  // namespace verdant
