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
  static constexpr double MIN_IDLE_SECONDS = 5.0;        // an absence this short pays nothing
  static constexpr int64_t MAX_IDLE_SECONDS = 36000;     // ten hours

  Routine GetStartTimeStamp();
  void ShowRewardIdleDialog();
  // OK of the idle reward dialog: pays, closes the dialog and saves at once, so the same absence
  // is never paid twice.
  void RewardIdle();
  // What the save stores for the next launch: this launch's network time plus the whole seconds
  // of real time since it arrived, or 0 when this run has no network time to build on.
  double SaveTimestamp() const;
  // The text of "StartTimestamp" read as a time stamp; anything but plain digits is 0.
  static double ParseStoredTimestamp(std::string_view text);
  // The game stood still for `secondsAway` of the monotonic clock (a browser page in the
  // background) and runs again: that absence is paid as one at a launch is, by the same rules
  // and cap, once no other dialog is open. Nothing is paid in a run without a time to build on.
  // The saved time already runs on through the absence, so the next launch pays only what came
  // after it.
  void PayAbsence(double secondsAway);

  float textSize = 100.0f;
  double lastTimestamp = 0.0;   // from the save; 0 for a new game or when none was saved
  double startTimestamp = 0.0;  // this launch's network time; 0 if none
  Player* player = nullptr;
  DialogManager* dialog = nullptr;
  GameController* gameController = nullptr;
  ScarecrowBooster* scarecrowBooster = nullptr;
  int64_t idleGoldReward = 0;
  int64_t idleTime = 0;
  // Set once this run's network time has become the base of the saved time.
  static inline bool gaveIdleReward = false;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  Routine OfferWhenNoDialog(int64_t seconds);
};

}  // namespace verdant
