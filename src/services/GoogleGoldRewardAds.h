#pragma once

#include "services/RewardPlacement.h"

namespace verdant {

// The advertisement placement that pays for one bonus: Triples a stored gold reward (reward slots).
class GoogleGoldRewardAds : public RewardPlacement<GoogleGoldRewardAds> {
 public:
  static constexpr const char* kClassName = "GoogleGoldRewardAds";
};

}  // namespace verdant
