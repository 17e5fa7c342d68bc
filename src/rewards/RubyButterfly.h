#pragma once

#include "rewards/Butterfly.h"

namespace verdant {

class ReportUI;
class RewardManager;
class RewardSet;
class Wander;

// The ruby butterfly: carries a few rubies (fixed for each flight).
class RubyButterfly : public Butterfly {
 public:
  void Touched() override;
  void InitReward() override;

  ReportUI* reportUI = nullptr;
  RewardSet* rewardSet = nullptr;
  RewardManager* rewardManager = nullptr;
  Wander* wander = nullptr;

 protected:
  void OnCreate() override;
};

}  // namespace verdant
