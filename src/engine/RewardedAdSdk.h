#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace verdant {

// What the game asks an advertisement network for: test devices, keywords, extras such as
// "npa" = "1" (non-personalised), and whether the audience is treated as children.
struct AdRequest {
  std::vector<std::string> testDevices;
  std::vector<std::string> keywords;
  std::map<std::string, std::string> extras;
  bool tagForChildDirectedTreatment = false;
};

// One rewarded video advertisement of one ad unit. The game sets the event handlers, then loads
// it; once loaded it can be shown once. Events arrive only inside the frame loop, on the game's
// thread (the SDK's Poll delivers them), never from inside Load or Show.
class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;

  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& message)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdClosed;
  std::function<void()> OnUserEarnedReward;
  // The advertisement could not be shown (before or after "opening"); no "closed" follows.
  std::function<void(const std::string& message)> OnAdFailedToShow;
};

// The rewarded-advertisement SDK as the game uses it. The platform provides it (a local stand-in
// on the desktop, a scripted fake in tests); the engine polls it once per frame.
class RewardedAdSdk {
 public:
  virtual ~RewardedAdSdk() = default;
  virtual void Initialize(const std::string& appId) = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
  // Delivers the events that are due; `realTime` is the engine's unscaled clock in seconds.
  virtual void Poll(double realTime) = 0;
};

}  // namespace verdant
