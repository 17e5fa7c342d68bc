#pragma once

#include "persistence/SaveSection.h"

namespace verdant {

// The reward slots' part of the save: the stored butterfly rewards in slot order. The reward
// manager does the work (CreateDefaultRewardData, LoadRewardData).
class RewardSection {
 public:
  static void Save(const SaveManagers& live, GameData& out);
  // No stored reward.
  static void NewGame(const SaveManagers& live);
  static void Load(const SaveManagers& live, const GameData& saved);
};

}  // namespace verdant
