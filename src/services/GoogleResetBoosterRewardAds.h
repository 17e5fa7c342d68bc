#pragma once

#include "services/RewardPlacement.h"

namespace verdant {

// The advertisement placement that pays for one bonus: Resets every booster's cooldown.
class GoogleResetBoosterRewardAds : public RewardPlacement<GoogleResetBoosterRewardAds> {
 public:
  static constexpr const char* kClassName = "GoogleResetBoosterRewardAds";
};

}  // namespace verdant
