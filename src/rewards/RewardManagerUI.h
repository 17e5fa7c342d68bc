#pragma once

#include <cstdint>
#include <vector>

#include "engine/SceneSingleton.h"
#include "rewards/GameReward.h"

namespace verdant {

class RewardManager;
class RewardSlot;

// The ten reward slots on screen: slot i shows stored reward i, the rest are empty.
class RewardManagerUI : public SceneSingleton<RewardManagerUI> {
 public:
  static constexpr const char* kClassName = "RewardManagerUI";

  void AddReward(const GameRewardPtr& reward, int32_t place);
  // Shows the stored rewards from slot 0 on, in order, and empties the slots after them.
  void RefreshReward();

  RewardManager* rewardManager = nullptr;
  std::vector<RewardSlot*> rewardSlots;  // set in the scene, else every slot below this object

 protected:
  void OnCreate() override;
};

}  // namespace verdant
