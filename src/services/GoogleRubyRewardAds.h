#pragma once

#include "services/RewardPlacement.h"

namespace verdant {

// The advertisement placement that pays for one bonus: Doubles a stored ruby reward (reward slots).
class GoogleRubyRewardAds : public RewardPlacement<GoogleRubyRewardAds> {
 public:
  static constexpr const char* kClassName = "GoogleRubyRewardAds";
};

}  // namespace verdant
