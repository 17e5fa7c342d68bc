#pragma once

#include <vector>

#include "engine/SceneSingleton.h"

namespace verdant {

class BoosterTimer;
class Button;
class GoogleResetBoosterRewardAds;

// The reset button of the booster page: a watched advertisement restarts every running booster
// effect at full length and ends every cooldown.
class ResetBooster : public SceneSingleton<ResetBooster> {
 public:
  static constexpr const char* kClassName = "ResetBooster";

  void OnclickResetBooster() { WatchAds(); }
  // Assigns the reward and shows the advertisement (nothing when none is loaded).
  void WatchAds();
  // The reward: both requests on every timer, in order.
  void RewardUser();
  void AdReady();
  void AdUnready();

  GoogleResetBoosterRewardAds* googleResetBoosterRewardAds = nullptr;
  Button* resetButton = nullptr;             // set in the scene
  std::vector<BoosterTimer*> boosterTimers;  // the three use timers; set in the scene

 protected:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace verdant
