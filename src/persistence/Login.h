#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Routine.h"
#include "engine/SceneSingleton.h"

namespace verdant {

class DialogManager;
class GameController;
class Player;
class ScarecrowBooster;

// The idle reward: once the launch's network time check has ended, compares the network time
// with the estimate of "now" the last save stored and offers the Scarecrow's gold for every
// second away (at most ten hours) in the "Idle Reward" dialog. Also gives the save the time to
// store for the next launch.
class Login : public SceneSingleton<Login> {
 public:
  static constexpr const char* kClassName = "Login";
  static constexpr double MIN_IDLE_SECONDS = 5.0;     // an absence this short pays nothing
  static constexpr int64_t MAX_IDLE_SECONDS = 36000;  // ten hours
  static constexpr const char* OFFLINE_NOTICE = "Offline: no idle reward this time; adverts are unavailable";

  // What one time check decides: the seconds of absence to pay for, and the time the saves of
  // this run build on.
  struct IdleDecision {
    int64_t rewardSeconds = 0;  // 0: nothing to pay
    double base = 0.0;          // seconds since 1970-01-01 UTC; 0: no time to build on
  };
  // `base` is the time the last save stored (0: none), `now` the network time of this check
  // (0: none). Times outside 1970-2100 count as none. An absence of five seconds or less, or a
  // clock gone back, pays nothing; the base is then the later of the two, so an early clock
  // never pulls the saved time back and a later check never pays twice for the same seconds.
  // A page hidden for a while and shown again asks the same question with the time it was
  // hidden at as `base`.
  static IdleDecision DecideIdle(double base, double now);
  // Whether a time stamp is a time at all: after 1970-01-01 and not after 2100-01-01.
  static bool IsTimestamp(double t);

  Routine GetStartTimeStamp();
  // Offers the Scarecrow's gold for `seconds` away in the idle dialog as soon as no other
  // dialog (nor the new-plant card) is up and no advertisement plays, so it never takes over
  // a dialog the player is in. Offers made while one waits add up, to at most ten hours.
  void OfferIdleReward(int64_t seconds);
  bool IsIdleRewardWaiting() const { return IsRoutineRunning(offer_); }
  void ShowRewardIdleDialog();
  // OK of the idle reward dialog: pays, closes the dialog and saves at once, so the same absence
  // is never paid twice.
  void RewardIdle();
  // What the save stores for the next launch: the base this run decided on plus the whole
  // seconds of real time since the network time arrived, or 0 when this run has no network time
  // to build on.
  double SaveTimestamp() const;
  // The text of "StartTimestamp" read as a time stamp; anything but plain digits is 0.
  static double ParseStoredTimestamp(std::string_view text);
  // The game stood still for `secondsAway` of the monotonic clock (a browser page in the
  // background) and runs again: that absence is paid as one at a launch is, through the same
  // decision and cap, once nothing else is up. Nothing is paid in a run without a time to build
  // on. The saved time runs on through the absence (it counts real time), so the next launch
  // pays only what came after it.
  void PayAbsence(double secondsAway);

  float textSize = 100.0f;
  double lastTimestamp = 0.0;   // from the save; 0 for a new game or when none was saved
  double startTimestamp = 0.0;  // this launch's network time; 0 if none
  // The time this run's saves build on: the later of the saved time and this launch's network
  // time, set by the time check; 0 until then or when there is none.
  double baseTimestamp = 0.0;
  Player* player = nullptr;
  DialogManager* dialog = nullptr;
  GameController* gameController = nullptr;
  ScarecrowBooster* scarecrowBooster = nullptr;
  int64_t idleGoldReward = 0;
  int64_t idleTime = 0;
  // Set once this run's network time has become the base of the saved time.
  static inline bool gaveIdleReward = false;
  // The offline notice has been shown: once per launch of the game, however often a main scene
  // (a new game, a browser page's own time check) starts after it.
  static inline bool offlineNoticeShown = false;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  Routine ShowWhenFree();
  // Says once per launch that the time check found no network.
  void TellOffline();
  bool SomethingIsUp() const;

  RoutineHandle offer_;
};

}  // namespace verdant
