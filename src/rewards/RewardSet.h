#pragma once

#include <vector>

#include "engine/SceneSingleton.h"
#include "rewards/GameReward.h"

namespace verdant {

// The reward templates set with the scene: entry 0 the golden butterfly's (gold), entry 1 the
// ruby butterfly's (rubies).
class RewardSet : public SceneSingleton<RewardSet> {
 public:
  static constexpr const char* kClassName = "RewardSet";

  std::vector<GameRewardPtr>& Rewards() { return rewards; }
  // The template at `index`, or null when the scene set none there.
  GameRewardPtr Template(size_t index) const { return index < rewards.size() ? rewards[index] : nullptr; }

  std::vector<GameRewardPtr> rewards;
};

}  // namespace verdant
