/*
 * Lets loading and showing through by state, so calls at the wrong time or after Detach do
 * nothing.
 */
#include "platform/ads/LocalRewardedAd.h"

#include "platform/ads/LocalAdSdk.h"

namespace verdant {

void LocalRewardedAd::LoadAd(const AdRequest& request) {
  if (!sdk_ || state == State::Loading || state == State::Used) return;
  sdk_->requests.push_back(request);
  sdk_->StartLoad(*this);
}

void LocalRewardedAd::Show() {
  if (!sdk_ || state != State::Loaded) return;
  sdk_->StartShow(*this);
}

}  // namespace verdant
