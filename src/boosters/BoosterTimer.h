#pragma once

#include <cstdint>

#include "engine/Component.h"

namespace verdant {

class Booster;
class AudioManager;
class BonusManager;
class Button;
class Garden;
class Image;
class Player;
class PromptManager;
class RichText;

// The use button of one timed booster (Watering, Fertilizer, Pesticide). A press runs the
// booster's own use routine, then a cooldown, then makes the button ready again; one routine
// carries the whole cycle. It keeps the count of ready boosters behind the booster-tab prompt, and obeys
// two public requests: `isReset` restarts a running effect at full length, `skipCountdown` ends
// the cooldown (a reset sets both).
class BoosterTimer : public Component {
 public:
  enum class Phase { Ready, Effect, Cooldown };

  static constexpr int32_t WATERING_STEPS_PER_SECOND = 5;     // 0.2 s sub-steps
  static constexpr int32_t FERTILIZER_STEPS_PER_SECOND = 10;  // 0.1 s steps

  // Bound to the use button.
  void OnClickUseBooster();

  Phase CurrentPhase() const { return phase_; }
  // Seconds the cooldown label shows now (only meaningful in the cooldown).
  int32_t CooldownLeft() const { return cooldownLeft_; }

  // Set in the scene.
  Image* icon = nullptr;  // the booster's icon as a progress fill: 1 ready, falling, 0 cooling
  RichText* timerText = nullptr;
  Button* useBoosterButton = nullptr;
  Image* useBoosterImage = nullptr;
  Booster* booster = nullptr;
  int32_t countDown = 90;  // cooldown, seconds

  // Requests, read only while an effect runs (isReset) or while cooling down (skipCountdown);
  // both are cleared when the next use starts.
  bool isReset = false;
  bool skipCountdown = false;

  // What a booster's use routine works with.
  // Waits until `seconds` after the previous step of this cycle: steps keep to the cycle's own
  // schedule, however the frames fall.
  WaitUntilGameTime Step(float seconds);
  // Whether a reset asked for the effect to start over; the request is cleared.
  bool TakeReset();
  // The icon's progress fill.
  void SetFill(float amount);
  void SetX3Gold(bool on);
  // The number of steps of an effect lasting `period` seconds, saturated.
  static int32_t Steps(int32_t period, int32_t perSecond);

  // Resolved when the timer is created (the scene builds every manager first).
  BonusManager* bonusManager = nullptr;
  Garden* garden = nullptr;
  Player* player = nullptr;
  PromptManager* promptManager = nullptr;
  AudioManager* audioManager = nullptr;

 protected:
  void OnCreate() override;
  void OnStart() override;
  // A timer stopped mid-use (its object deactivated) would leave the x3-gold mode on for good
  // and the button dead: the effect ends and the timer returns to ready.
  void OnDisable() override;

 private:
  Routine UseBooster();
  void SetReady();
  void AddPromptCount(int32_t delta);

  Phase phase_ = Phase::Ready;
  RoutineHandle routine_;
  double stepAt_ = 0.0;  // game time the cycle's current step is due
  int32_t cooldownLeft_ = 0;
  bool x3On_ = false;
};

}  // namespace verdant
