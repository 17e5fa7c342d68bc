#pragma once

#include "garden/Catchable.h"
#include "rewards/GameReward.h"

namespace verdant {

class Animator;
class AudioManager;
class ReportUI;
class RewardManager;
class SceneObject;
class Wander;

// A butterfly that carries a reward across the garden. Touching it plays the catch sound and,
// while fewer than ten rewards are stored, stores a copy of its reward and starts a new flight.
class Butterfly : public Catchable {
 public:
  void Touched() override;
  // Sets the reward for the flight that starts (the base sets nothing).
  virtual void InitReward() {}

  GameRewardPtr reward;  // this butterfly's own copy of its template
  AudioManager* audioManager = nullptr;
  // The sparkle shown where it was caught (a reused object, moved there and replayed).
  SceneObject* catchEffect = nullptr;
  Animator* catchAnimator = nullptr;

 protected:
  // Both kinds: the limit check, the stored copy, the effect and the new flight.
  void Catch(ReportUI* reportUI, RewardManager* rewardManager, Wander* wander);
};

}  // namespace verdant
