#pragma once

#include "rewards/Butterfly.h"

namespace verdant {

class Player;
class ReportUI;
class RewardManager;
class RewardSet;
class Wander;

// The golden butterfly: carries gold, as much as the garden earns in a while at the player's
// level (fixed for each flight).
class GoldenButterfly : public Butterfly {
 public:
  void Touched() override;
  void InitReward() override;

  ReportUI* reportUI = nullptr;
  RewardSet* rewardSet = nullptr;
  RewardManager* rewardManager = nullptr;
  Wander* wander = nullptr;
  Player* player = nullptr;

 protected:
  void OnCreate() override;
};

}  // namespace verdant
