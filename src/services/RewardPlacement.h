#pragma once

#include <functional>
#include <utility>

#include "services/GoogleAdsManager.h"

namespace verdant {

// A placement with its own singleton and its user's reward callback. The user assigns the
// callback (replacing any earlier one) before asking for an advertisement; when the player has
// earned the reward it is called once and cleared, unless the placement keeps it.
template <class T>
class RewardPlacement : public SceneSingleton<T, GoogleAdsManager> {
 public:
  using OnRewardUser = std::function<void()>;

  void AssignOnReward(OnRewardUser callback) { OnRewardUserCallback = std::move(callback); }

  void HandleUserEarnedReward() override {
    if (!OnRewardUserCallback) return;
    if (KeepsCallback()) {
      OnRewardUser keep = OnRewardUserCallback;
      keep();
      return;
    }
    // Taken out before the call, so a callback that assigns a new one keeps it.
    OnRewardUser once = std::move(OnRewardUserCallback);
    OnRewardUserCallback = nullptr;
    once();
  }

  const char* PlacementName() const override { return T::kClassName; }

  OnRewardUser OnRewardUserCallback;

 protected:
  bool IsPlacement() const override { return true; }
  virtual bool KeepsCallback() const { return false; }
};

}  // namespace verdant
