#pragma once

#include <cstdint>

#include "rewards/Butterfly.h"
#include "rewards/GameReward.h"

namespace verdant {

class Player;
class ReportUI;
class RewardManager;
class RewardSet;
class Wander;

// A butterfly that carries one kind of reward: a copy of that kind's reward template, whose
// amount is set afresh for each flight (then fixed for the flight).
template <RewardType kind>
class RewardButterfly : public Butterfly {
 public:
  void Touched() override;
  void InitReward() override;

  ReportUI* reportUI = nullptr;
  RewardSet* rewardSet = nullptr;
  RewardManager* rewardManager = nullptr;
  Wander* wander = nullptr;
  Player* player = nullptr;  // the golden kind's reward grows with the player's level

 protected:
  void OnCreate() override;
};

// Carries gold, as much as the garden earns in a while at the player's level.
using GoldenButterfly = RewardButterfly<RewardType::Gold>;
// Carries a few rubies.
using RubyButterfly = RewardButterfly<RewardType::Ruby>;

extern template class RewardButterfly<RewardType::Gold>;
extern template class RewardButterfly<RewardType::Ruby>;

}  // namespace verdant
