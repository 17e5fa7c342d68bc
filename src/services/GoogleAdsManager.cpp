/*
 * Drives a rewarded advertisement through a repeating cycle: test the connection, wait, load, show
 * on request, and load again on closing. OnStart begins the cycle for a placement, while the base
 * object only initialises the SDK in RealMode. After that the advertisement's events move it
 * along: a failed load leads to a delayed new test, while a close or a failed show loads the next
 * one directly. isInternetConnected and connectionFailed carry the test result to the load routine
 * and the caption, and OnAvailabilityChanged tells views to read the state again.
 */
#include "services/GoogleAdsManager.h"

#include "core/GameController.h"
#include "engine/AudioOut.h"
#include "engine/Engine.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/RewardedAdSdk.h"
#include "ui/AudioManager.h"
#include "ui/ReportUI.h"
#include "persistence/Statistics.h"

namespace verdant {
namespace {
constexpr int kSoundTries = 10;  // the loop restart gives up after this many tries
}

void GoogleAdsManager::OnCreate() {
  report = ReportUI::Instance();
  audioManager = AudioManager::Instance();
  // The controller is taken when starting: a placement made bare while the controller is being
  // created (its own start-up resolves the level-up display) must not make a second one.
  if (!IsPlacement()) return;
  // Placements copy the shared settings here, before OnStart reads testAdUnitId. realAdUnitId is
  // not copied, because it differs by placement.
  if (GoogleAdsManager* base = BaseInstance(); base && base != this) {
    urls = base->urls;
    appId = base->appId;
    testAdUnitId = base->testAdUnitId;
    testDeviceIds = base->testDeviceIds;
  }
}

void GoogleAdsManager::OnStart() {
  gameController = GameController::Instance();
  // Without a controller the test mode is assumed, so no real ad unit is requested.
  const AdMode mode = gameController ? gameController->adMode : AdMode::TestMode;
  if (!IsPlacement()) {
    if (mode == AdMode::RealMode) {
      if (RewardedAdSdk* sdk = engine().ads) sdk->Initialize(appId);
    }
    return;
  }
  if (mode == AdMode::RealMode) adUnitId = realAdUnitId;
  else if (mode == AdMode::TestMode) adUnitId = testAdUnitId;
  StartLoadCycle(false);
}

void GoogleAdsManager::OnDestroy() {
  // A scene that ends while its advertisement plays must not leave game time held.
  if (showing_) Resume();
}

std::string GoogleAdsManager::Named(std::string_view suffix, std::string_view detail) const {
  std::string text(PlacementName());
  text.append(suffix);
  text.append(detail);
  return text;
}

void GoogleAdsManager::Notice(const std::string& text) {
  if (report && gameController && gameController->reportMode == ReportMode::TestMode) report->ShowReport(text);
}

void GoogleAdsManager::StartLoadCycle(bool afterFailure) {
  // One load routine per placement: a failure while one runs changes nothing.
  if (IsRoutineRunning(loadCo_)) return;
  loadCo_ = StartRoutine(afterFailure ? ColdDownAndLoadAds() : LoadAdCorountine());
}

bool GoogleAdsManager::IsLoaded() const { return rewardedAd && rewardedAd->IsLoaded(); }

AdAvailability GoogleAdsManager::Availability() const {
  // A loaded advertisement wins over a failed test. connectionFailed stays set through the retry
  // wait until a test succeeds, so the caption does not switch back to Loading in between. A load
  // that fails after a good test counts as Loading.
  if (IsLoaded()) return AdAvailability::Loaded;
  return connectionFailed ? AdAvailability::NoConnection : AdAvailability::Loading;
}

std::string GoogleAdsManager::Caption() const {
  switch (Availability()) {
    case AdAvailability::Loaded: return {};
    case AdAvailability::NoConnection: return "Needs a connection";
    case AdAvailability::Loading: break;
  }
  return "Loading\u2026";
}

void GoogleAdsManager::WatchAd() {
  if (IsLoaded()) rewardedAd->Show();
}

void GoogleAdsManager::CreateAndLoadRewardedAd() {
  RewardedAdSdk* sdk = engine().ads;
  if (!sdk || adUnitId.empty()) return;
  // The old advertisement may still deliver a late event; its handlers stay bound to this
  // placement, guarded by its lifetime.
  rewardedAd = sdk->CreateRewardedAd(adUnitId);
  const std::weak_ptr<void> alive = LifeToken();
  rewardedAd->OnAdLoaded = [this, alive] {
    if (!alive.expired()) HandleRewardedAdLoaded();
  };
  rewardedAd->OnAdFailedToLoad = [this, alive](const std::string& message) {
    if (!alive.expired()) HandleRewardedAdFailedToLoad(message);
  };
  rewardedAd->OnAdOpening = [this, alive] {
    if (!alive.expired()) HandleRewardedAdOpening();
  };
  rewardedAd->OnAdClosed = [this, alive] {
    if (!alive.expired()) HandleRewardedAdClosed();
  };
  rewardedAd->OnUserEarnedReward = [this, alive] {
    if (alive.expired()) return;
    // Counted before the virtual handler, so an override cannot leave the count out.
    Statistics::Add(&StatisticsData::advertsWatched);
    HandleUserEarnedReward();
  };
  rewardedAd->OnAdFailedToShow = [this, alive](const std::string& message) {
    if (!alive.expired()) HandleRewardedAdFailedToShow(message);
  };
  AdRequest request;
  request.testDevices = testDeviceIds;
  request.keywords.emplace_back("game");
  request.keywords.emplace_back();
  request.extras.emplace(std::string("npa"), std::string("1"));
  request.tagForChildDirectedTreatment = true;
  rewardedAd->LoadAd(request);
}

void GoogleAdsManager::HandleRewardedAdOpening() {
  // Set before the delegate is raised, so a listener that asks IsShowing() already gets true.
  showing_ = true;
  OnAvailabilityChanged();
  if (AudioOut* out = engine().audio) out->Pause();
  engine().GetTime().Pause(PauseReason::Advertisement);
}

void GoogleAdsManager::Resume() {
  showing_ = false;
  engine().GetTime().Resume(PauseReason::Advertisement);
  if (AudioOut* out = engine().audio) out->Resume();
}

void GoogleAdsManager::HandleRewardedAdClosed() {
  // Game time is released first, because PlaySound waits in game time. The next advertisement is
  // requested before NotifyAdState, so listeners read its state and not that of the one just
  // closed.
  Resume();
  StartRoutine(PlaySound());
  CreateAndLoadRewardedAd();
  NotifyAdState();
}

void GoogleAdsManager::NotifyAdState() {
  OnAvailabilityChanged();
  if (OnAdStateChangedCallback) {
    std::function<void()> cb = OnAdStateChangedCallback;  // stays assigned; may replace itself
    cb();
  }
}

void GoogleAdsManager::HandleRewardedAdFailedToShow(const std::string& message) {
  Log::Info(Named(": advertisement failed to show: ", message));
  // The call is virtual, so a placement's own handling of a close runs here too.
  HandleRewardedAdClosed();
}

void GoogleAdsManager::HandleRewardedAdLoaded() {
  Notice(Named(" Ads loaded"));
  NotifyAdState();
}

void GoogleAdsManager::HandleRewardedAdFailedToLoad(const std::string& message) {
  Notice(Named(" Failed to load ads ", message));
  OnAvailabilityChanged();
  StartLoadCycle(true);
}

Routine GoogleAdsManager::LoadAdCorountine() {
  while (true) {
    // The test returns no value; it leaves its result in isInternetConnected. A bad result repeats
    // the test after RETRY_DELAY, without a limit on the number of tries.
    co_await CheckInternetConnection();
    if (isInternetConnected) {
      co_await WaitForSeconds{LOAD_DELAY};
      CreateAndLoadRewardedAd();
      co_return;
    }
    co_await WaitForSeconds{RETRY_DELAY};
  }
}

// Tries the addresses in order and stops at the first that answers without an error and with
// headers. A missing HTTP client or an empty urls list counts as no connection. With three
// addresses that all time out, the test takes about 30 real seconds (3 x TOTAL_TIMEOUT).
Routine GoogleAdsManager::CheckInternetConnection() {
  HttpClient* http = engine().http;
  if (http) {
    HttpOptions options;
    options.connectTimeoutSeconds = CONNECT_TIMEOUT;
    options.totalTimeoutSeconds = TOTAL_TIMEOUT;
    for (const std::string& url : urls) {
      std::shared_ptr<HttpRequest> request = http->Get(url, options);
      // request lives in the coroutine frame, so the reference captured here stays valid while the
      // routine is suspended.
      co_await WaitUntil{[&request] { return request->IsDone(); }};
      const HttpResponse& answer = request->Response();
      // Worked out before the request is released, since answer may refer into it.
      const bool good = !answer.isError && answer.HasHeaders();
      request.reset();  // released either way
      if (good) {
        isInternetConnected = true;
        connectionFailed = false;
        OnAvailabilityChanged();
        Notice(Named(" Has internet connection"));
        co_return;
      }
    }
  }
  Notice(Named(" No internet connection"));
  isInternetConnected = false;
  connectionFailed = true;
  OnAvailabilityChanged();
}

Routine GoogleAdsManager::ColdDownAndLoadAds() {
  // After a failed load the next request is at least 12 seconds of game time away: 10 here, then
  // the test, then 2 in LoadAdCorountine.
  co_await WaitForSeconds{RETRY_DELAY};
  co_await LoadAdCorountine();
}

Routine GoogleAdsManager::PlaySound() {
  AudioOut* out = engine().audio;
  if (!out || !audioManager) co_return;
  // Ends as soon as the loop is heard to play; otherwise 10 tries, 0.3 seconds apart, give up
  // after about 3 seconds of game time.
  for (int i = 0; i < kSoundTries && !out->IsLoopPlaying(); ++i) {
    audioManager->PlayBackgroundSound();
    co_await WaitForSeconds{SOUND_RETRY};
  }
}

}  // namespace verdant
