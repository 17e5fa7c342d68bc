/*
 * Tells the reset button when its advertisement becomes ready or is gone, around the shared
 * handling of both events.
 */
#include "services/GoogleResetBoosterRewardAds.h"

#include "boosters/ResetBooster.h"

namespace verdant {

void GoogleResetBoosterRewardAds::HandleRewardedAdLoaded() {
  GoogleAdsManager::HandleRewardedAdLoaded();
  if (ResetBooster* reset = ResetBooster::Find()) reset->AdReady();
}

void GoogleResetBoosterRewardAds::HandleRewardedAdClosed() {
  // Comes before the base handler, which already starts the next load; a later AdReady must not be
  // undone.
  if (ResetBooster* reset = ResetBooster::Find()) reset->AdUnready();
  GoogleAdsManager::HandleRewardedAdClosed();
}

}  // namespace verdant
