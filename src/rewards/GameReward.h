#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "persistence/GameData.h"

namespace verdant {

// A stored reward of gold or rubies: the catalogue templates, a butterfly's own copy, and the
// clones that sit in the reward slots. The payout is the amount times the bonus percent (the
// percent divided by 100 as a whole number first); amounts saturate instead of overflowing.
class GameReward {
 public:
  static constexpr int32_t BASE_PERCENT = 100;
  static constexpr int32_t GOLD_AD_PERCENT = 300;
  static constexpr int32_t RUBY_AD_PERCENT = 200;

  RewardType rewardType = RewardType::Gold;
  int64_t amount = 0;
  std::string icon;  // picture shown in a reward slot (shared by the clones)
  int32_t bonusPercent = BASE_PERCENT;
  bool isBonused = false;

  std::shared_ptr<GameReward> GetClone() const { return std::make_shared<GameReward>(*this); }
  int64_t Payout() const;
};

using GameRewardPtr = std::shared_ptr<GameReward>;

}  // namespace verdant
