#pragma once

#include "services/RewardPlacement.h"

namespace verdant {

// The advertisement placement that pays for one bonus: Doubles the level-up reward.
class GoogleLevelUpRewardAds : public RewardPlacement<GoogleLevelUpRewardAds> {
 public:
  static constexpr const char* kClassName = "GoogleLevelUpRewardAds";
};

}  // namespace verdant
