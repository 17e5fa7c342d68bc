#pragma once

#include <memory>
#include <string>

#include "engine/RewardedAdSdk.h"

namespace verdant {

class LocalAdSdk;

// One advertisement of the local stand-in network: idle, loading, loaded, or used once shown.
class LocalRewardedAd : public RewardedAd, public std::enable_shared_from_this<LocalRewardedAd> {
 public:
  enum class State { Idle, Loading, Loaded, Used };

  LocalRewardedAd(LocalAdSdk& sdk, std::string adUnitId) : sdk_(&sdk), adUnitId_(std::move(adUnitId)) {}

  void LoadAd(const AdRequest& request) override;
  bool IsLoaded() const override { return state == State::Loaded; }
  void Show() override;

  const std::string& AdUnitId() const { return adUnitId_; }
  // The network went away before this advertisement.
  void Detach() { sdk_ = nullptr; }

  State state = State::Idle;
  double loadDueAt = -1.0;  // real time the load answers; negative until the next poll sets it

 private:
  LocalAdSdk* sdk_;
  std::string adUnitId_;
};

}  // namespace verdant
