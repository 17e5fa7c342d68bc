#include "services/GoogleSpinTicketRewardAds.h"

#include "wheel/SpinManager.h"

namespace verdant {

void GoogleSpinTicketRewardAds::HandleRewardedAdLoaded() {
  GoogleAdsManager::HandleRewardedAdLoaded();
  if (SpinManager* wheel = SpinManager::Find()) wheel->AdReady();
}

void GoogleSpinTicketRewardAds::HandleRewardedAdClosed() {
  // Without this the button would stay on for an advertisement that is gone.
  if (SpinManager* wheel = SpinManager::Find()) wheel->AdUnready();
  GoogleAdsManager::HandleRewardedAdClosed();
}

}  // namespace verdant
