#pragma once

#include <string>
#include <vector>

#include "engine/Physics2D.h"
#include "plants/ShopSceneFixture.h"
#include "rewards/RewardButterfly.h"
#include "rewards/RewardManager.h"
#include "rewards/RewardManagerUI.h"
#include "rewards/RewardSet.h"
#include "rewards/RewardSlot.h"
#include "rewards/Wander.h"
#include "services/GoogleGoldRewardAds.h"
#include "services/GoogleLevelUpRewardAds.h"
#include "services/GoogleResetBoosterRewardAds.h"
#include "services/GoogleRubyRewardAds.h"
#include "services/GoogleSpinTicketRewardAds.h"

namespace verdant {

// The real main scene with the local stand-in advertisement network (loads answer after 0.5 s of
// real time, a view earns its reward after 5 s) and a scripted web in which every configured
// connection-test address answers at once. Real time and game time run together at 60 fps
// unless an advertisement holds game time.
struct AdSceneFixture : ShopSceneFixture {
  GoogleGoldRewardAds* gold = nullptr;
  GoogleRubyRewardAds* ruby = nullptr;
  GoogleLevelUpRewardAds* levelUp = nullptr;
  RewardManager* rewards = nullptr;
  RewardManagerUI* rewardsUI = nullptr;
  GoldenButterfly* goldenFly = nullptr;
  RubyButterfly* rubyFly = nullptr;

  AdSceneFixture() { options.localAds = true; }

  void SetUp() override {
    ShopSceneFixture::SetUp();
    if (HasFatalFailure()) return;
    gold = GoogleGoldRewardAds::Instance();
    ruby = GoogleRubyRewardAds::Instance();
    levelUp = GoogleLevelUpRewardAds::Instance();
    rewards = RewardManager::Instance();
    rewardsUI = RewardManagerUI::Instance();
    goldenFly = scene->FindComponent<GoldenButterfly>();
    rubyFly = scene->FindComponent<RubyButterfly>();
    ASSERT_NE(goldenFly, nullptr);
    ASSERT_NE(rubyFly, nullptr);
    ASSERT_EQ(rewardsUI->rewardSlots.size(), 10u);
  }

  void BuyAndPlantFirst() {
    OpenShop();
    BuyAndPlant(0, 0);
  }

  // Waits until every placement holds a loaded advertisement.
  void WaitForAds() {
    ASSERT_TRUE(RunUntil([&] { return gold->IsLoaded() && ruby->IsLoaded() && levelUp->IsLoaded(); }, 10.0));
  }

  RewardSlot* SlotUI(size_t i) const { return rewardsUI->rewardSlots.at(i); }
  Button* SlotButton(size_t i) const { return SlotUI(i)->gameObject().GetComponent<Button>(); }
  // Stores a reward as a catch would.
  GameRewardPtr Store(RewardType type, int64_t amount) {
    GameRewardPtr r = RewardSet::Instance()->Template(type == RewardType::Ruby ? 1 : 0)->GetClone();
    r->amount = amount;
    rewards->AddReward(r);
    return r;
  }
  // The close button of the advertisement card, pressed as a finger would.
  void CloseAd() { PressAt(CloseCentre()); }
  Vec2 CloseCentre() {
    const Rect c = LocalAdSdk::CloseButton(host.engine().ScreenSize());
    return {c.x + c.w * 0.5f, c.y + c.h * 0.5f};
  }
};

}  // namespace verdant
