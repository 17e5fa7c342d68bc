#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Delegate.h"
#include "engine/SceneSingleton.h"

namespace verdant {

class AudioManager;
class GameController;
class ReportUI;
class RewardedAd;

// Where a placement's advertisement stands, for the caption under a grey advertisement button.
enum class AdAvailability { Loaded, Loading, NoConnection };

// The shared life of a rewarded advertisement placement: keep one advertisement of its own ad
// unit loaded (after a connection test), show it on request, hold game time and sound still while
// it plays, and load the next one when it closes. Every placement derives from it. A separate
// object tagged "GoogleAdsManager" (reached through BaseInstance) initialises the SDK and holds
// the settings the placements copy: the connection-test addresses, the ad units, the test devices.
class GoogleAdsManager : public SceneSingleton<GoogleAdsManager> {
 public:
  static constexpr const char* kClassName = "GoogleAdsManager";
  static constexpr float LOAD_DELAY = 2.0f;       // seconds of game time between a good test and the load
  static constexpr float RETRY_DELAY = 10.0f;     // seconds of game time before testing again
  static constexpr float SOUND_RETRY = 0.3f;      // seconds of game time between tries to restart the loop
  static constexpr double CONNECT_TIMEOUT = 5.0;  // real seconds
  static constexpr double TOTAL_TIMEOUT = 10.0;   // real seconds

  // The base object of the scene.
  static GoogleAdsManager* BaseInstance() { return SceneSingleton<GoogleAdsManager>::Instance(); }

  // Shows the current advertisement if it is loaded; otherwise nothing. Callers assign their
  // reward callback first.
  void WatchAd();
  bool IsLoaded() const;
  // Loaded; or not, after a connection test that failed; or not yet (testing, loading, showing).
  AdAvailability Availability() const;
  // "Needs a connection", "Loading…", or nothing while an advertisement is loaded.
  std::string Caption() const;
  void CreateAndLoadRewardedAd();

  void HandleRewardedAdOpening();
  virtual void HandleUserEarnedReward() {}
  virtual void HandleRewardedAdClosed();
  virtual void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  // A show that fails (before or after "opening") never sends "closed": it takes the closed path
  // itself, so game time and sound never stay held.
  void HandleRewardedAdFailedToShow(const std::string& message);

  Routine LoadAdCorountine();
  Routine CheckInternetConnection();
  Routine ColdDownAndLoadAds();
  Routine PlaySound();

  // The name shown in diagnostic notices (the class name).
  virtual const char* PlacementName() const { return kClassName; }
  // Whether the current advertisement is on screen (between "opening" and its end).
  bool IsShowing() const { return showing_; }
  // A load routine (test, wait, retry) is running.
  bool IsLoadRoutineRunning() const { return IsRoutineRunning(loadCo_); }

  // Raised after an advertisement of this placement has closed (earned or not) and after the
  // next one has loaded: the open dialog whose advertisement button follows this placement
  // assigns it (replacing any earlier one) and checks, when it runs, that the dialog is still its own.
  std::function<void()> OnAdStateChangedCallback;
  // Raised whenever Availability() may have changed: a connection test ended, an advertisement
  // loaded, failed to load, opened or closed. Any number of views follow it.
  Delegate<> OnAvailabilityChanged;

  std::shared_ptr<RewardedAd> rewardedAd;
  AudioManager* audioManager = nullptr;
  ReportUI* report = nullptr;
  GameController* gameController = nullptr;
  std::string adUnitId;
  std::vector<std::string> urls;  // connection-test addresses; set on the base object
  bool isInternetConnected = false;
  bool connectionFailed = false;  // the last connection test found no connection

  // Set in the scene on the base object (the configured values).
  std::string appId;
  std::string testAdUnitId;                // the network's test unit, shared by every placement
  std::vector<std::string> testDeviceIds;  // two devices
  // Set on each placement: its own unit in RealMode.
  std::string realAdUnitId;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  // Placements start their load cycle when they start; the base object only initialises the SDK.
  virtual bool IsPlacement() const { return false; }

 private:
  void Notice(const std::string& text);
  // The placement's name followed by `suffix` and `detail`.
  std::string Named(std::string_view suffix, std::string_view detail = {}) const;
  void StartLoadCycle(bool afterFailure);
  void Resume();
  void NotifyAdState();

  RoutineHandle loadCo_;
  bool showing_ = false;
};

}  // namespace verdant
