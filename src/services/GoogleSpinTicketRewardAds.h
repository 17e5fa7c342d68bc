#pragma once

#include "services/RewardPlacement.h"

namespace verdant {

// The advertisement placement that grants a lucky-wheel ticket. The wheel assigns its callback
// once; it is kept after every reward, so each advertisement watched grants a ticket.
class GoogleSpinTicketRewardAds : public RewardPlacement<GoogleSpinTicketRewardAds> {
 public:
  static constexpr const char* kClassName = "GoogleSpinTicketRewardAds";

 protected:
  bool KeepsCallback() const override { return true; }
};

}  // namespace verdant
