#pragma once

#include "services/RewardPlacement.h"

namespace verdant {

// The advertisement placement that grants a lucky-wheel ticket. The wheel assigns its callback
// once; it is kept after every reward, so each advertisement watched grants a ticket. The wheel
// hears when an advertisement is ready, and when it has closed (the next one is still loading).
class GoogleSpinTicketRewardAds : public RewardPlacement<GoogleSpinTicketRewardAds> {
 public:
  static constexpr const char* kClassName = "GoogleSpinTicketRewardAds";

  void HandleRewardedAdLoaded() override;
  void HandleRewardedAdClosed() override;

 protected:
  bool KeepsCallback() const override { return true; }
};

}  // namespace verdant
