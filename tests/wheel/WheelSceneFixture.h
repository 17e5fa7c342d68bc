#pragma once

#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "items/BonusManager.h"
#include "services/AdSceneFixture.h"
#include "wheel/SpinBonusManager.h"
#include "wheel/SpinManager.h"
#include "wheel/SpinRubyReward.h"

namespace verdant {

// The real main scene with the stand-in advertisement network and the wheel page at hand.
struct WheelSceneFixture : AdSceneFixture {
  SpinManager* wheel = nullptr;
  SpinBonusManager* bonus = nullptr;
  GoogleSpinTicketRewardAds* spinAds = nullptr;

  void SetUp() override {
    AdSceneFixture::SetUp();
    if (HasFatalFailure()) return;
    wheel = SpinManager::Instance();
    bonus = SpinBonusManager::Instance();
    spinAds = GoogleSpinTicketRewardAds::Instance();
    ASSERT_NE(wheel->spinButton, nullptr) << "the scene's wheel, not a bare one";
    ASSERT_EQ(wheel->prize.size(), 6u);
  }

  void OpenWheel() {
    OpenRightPanel();
    ASSERT_TRUE(Press(rightTabs[0]));
  }
  // Makes `sector` the only one that can be drawn.
  void Only(int32_t sector) {
    wheel->prizeChance.assign(wheel->prize.size(), 0);
    wheel->prizeChance.at(static_cast<size_t>(sector)) = 100;
  }
  float Rotation() const { return wheel->transform().LocalRotation(); }
  // Spins with a ticket given as the advertisement gives it and runs until the wheel stands.
  void SpinOnce(int32_t sector) {
    Only(sector);
    wheel->GiveTicket();
    ASSERT_TRUE(Press(wheel->spinButton));
    ASSERT_TRUE(wheel->Spinning());
    while (wheel->Spinning()) host.Frame();
  }
  std::string JackpotLabel() const { return Text(wheel->jackpotPrizeText); }
};

}  // namespace verdant
