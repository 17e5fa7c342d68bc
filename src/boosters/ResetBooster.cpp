/*
 * Turns a watched advertisement into requests on the use timers. The reward only raises flags, and
 * each timer's own routine acts on them at its next step.
 */
#include "boosters/ResetBooster.h"

#include "boosters/BoosterTimer.h"
#include "engine/ui/Button.h"
#include "services/GoogleResetBoosterRewardAds.h"

namespace verdant {

void ResetBooster::OnCreate() { googleResetBoosterRewardAds = GoogleResetBoosterRewardAds::Instance(); }

void ResetBooster::OnStart() {
  // An advertisement that loaded before the button started has told it already.
  if (resetButton) resetButton->interactable = googleResetBoosterRewardAds && googleResetBoosterRewardAds->IsLoaded();
}

void ResetBooster::WatchAds() {
  if (!googleResetBoosterRewardAds) return;
  // Assigned before showing, so the reward is in place when the advertisement completes.
  googleResetBoosterRewardAds->AssignOnReward([this] { RewardUser(); });
  googleResetBoosterRewardAds->WatchAd();
}

void ResetBooster::RewardUser() {
  for (BoosterTimer* t : boosterTimers) {
    if (!t) continue;
    // A ready timer has no routine reading these, and its next use clears both.
    t->isReset = true;
    t->skipCountdown = true;
  }
}

void ResetBooster::AdReady() {
  if (resetButton) resetButton->interactable = true;
}

void ResetBooster::AdUnready() {
  if (resetButton) resetButton->interactable = false;
}

}  // namespace verdant
