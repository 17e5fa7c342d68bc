#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Overlay.h"
#include "engine/RewardedAdSdk.h"

namespace verdant {

class LocalRewardedAd;

// A stand-in for a rewarded-video network that runs on the player's machine. Loading takes a
// moment of real time; showing covers the whole window with a card that takes every touch and
// the Back key, counts down on real time ("Reward in 5 s") and has a close button that works at
// once. Closing before the end sends only "closed"; watching to the end sends "earned", and the
// close button then sends "closed". Events reach the game only through Poll, in the frame loop.
// Tests script failures and may send raw events in any order.
class LocalAdSdk : public RewardedAdSdk, public Overlay {
 public:
  struct Settings {
    double loadSeconds = 1.0;    // real seconds from a load to its answer
    double rewardSeconds = 5.0;  // real seconds of viewing that earn the reward
  };
  enum class Event { Loaded, FailedToLoad, Opening, Closed, Earned, FailedToShow };

  LocalAdSdk() : LocalAdSdk(Settings{}) {}
  explicit LocalAdSdk(Settings settings);
  ~LocalAdSdk() override;

  // --- the SDK -------------------------------------------------------------------------------
  void Initialize(const std::string& appId) override;
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
  void Poll(double realTime) override;

  // --- the card ------------------------------------------------------------------------------
  bool HandleInput(const Input& input, Vec2 screenSize, double realTime) override;
  void Draw(Renderer& renderer, double realTime) override;
  bool Showing() const { return showing_ != nullptr; }
  // Something will happen at a coming poll: a load under way, an event waiting, a card showing.
  bool Busy() const;
  // The close button, in screen pixels, for a screen of that size.
  static Rect CloseButton(Vec2 screenSize);
  // The countdown line: "Reward in N s" (whole seconds, rounded up), then "Reward earned".
  std::string CountdownText(double realTime) const;
  // The close button's press: ends the showing advertisement (nothing when none shows).
  void Close();

  // --- scripting, for tests --------------------------------------------------------------------
  // The next `count` loads fail with `message`.
  void FailLoads(int count, std::string message = "No fill");
  // The next show sends "opening" and then fails without "closed".
  void FailNextShow(std::string message = "Ad failed to show") { failShow_ = std::move(message); }
  // Queues an event for `ad`, delivered at the next poll like any other.
  void Emit(const std::shared_ptr<RewardedAd>& ad, Event event, std::string message = {});
  const Settings& settings() const { return settings_; }
  Settings& settings() { return settings_; }

  bool initialized = false;
  std::string appId;
  std::vector<std::string> createdUnits;  // ad unit of every advertisement created, in order
  std::vector<AdRequest> requests;        // every load's request, in order
  int loadsStarted = 0;

 private:
  friend class LocalRewardedAd;
  struct Pending {
    std::shared_ptr<LocalRewardedAd> ad;  // kept alive until its events are delivered
    Event event;
    std::string message;
  };
  void Queue(const std::shared_ptr<LocalRewardedAd>& ad, Event event, std::string message = {});
  void StartLoad(LocalRewardedAd& ad);
  void StartShow(LocalRewardedAd& ad);

  Settings settings_;
  std::vector<std::weak_ptr<LocalRewardedAd>> ads_;
  std::deque<Pending> events_;
  std::deque<std::string> loadFailures_;
  std::string failShow_;
  std::shared_ptr<LocalRewardedAd> showing_;
  double shownAt_ = -1.0;  // real time the card appeared; set at the first poll after Show
  bool earned_ = false;
  double lastRealTime_ = 0.0;
};

}  // namespace verdant
