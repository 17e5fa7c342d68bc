#pragma once

#include <string>
#include <vector>

#include "rewards/GameReward.h"

namespace verdant {

// data/rewards.json: the two reward templates (entry 0 gold, entry 1 ruby) and the butterflies
// that fly: their kind, picture, how many, the seconds they wander (period) and the bounds of the
// wait beyond the edge before each flight (range).
struct RewardContent {
  enum class Kind { Golden, Ruby };
  struct ButterflyKind {
    Kind kind = Kind::Golden;
    std::string picture;
    int count = 1;
    float period = 15.0f;
    float rangeMin = 5.0f;
    float rangeMax = 10.0f;
  };

  std::vector<GameRewardPtr> rewards;
  std::vector<ButterflyKind> butterflies;

  // Throws ContentError naming the field when the file is missing or wrong.
  static RewardContent Load(const std::string& folder);
};

}  // namespace verdant
