#pragma once

#include "services/RewardPlacement.h"

namespace verdant {

// The advertisement placement that pays for one bonus: resets every booster's use timer. The
// reset button hears when an advertisement is ready and when it has closed.
class GoogleResetBoosterRewardAds : public RewardPlacement<GoogleResetBoosterRewardAds> {
 public:
  static constexpr const char* kClassName = "GoogleResetBoosterRewardAds";

  void HandleRewardedAdLoaded() override;
  void HandleRewardedAdClosed() override;
};

}  // namespace verdant
