#pragma once

#include <cstdint>
#include <vector>

#include "engine/Delegate.h"
#include "engine/SceneSingleton.h"
#include "persistence/GameData.h"
#include "rewards/GameReward.h"

namespace verdant {

class RewardSet;

// The stored rewards, at most ten, in catch order without gaps. Owns their part of the save.
// The reward slots show them from its callbacks.
class RewardManager : public SceneSingleton<RewardManager> {
 public:
  static constexpr const char* kClassName = "RewardManager";

  // Appends and shows it in the next slot. The limit is the callers' to check.
  void AddReward(GameRewardPtr reward);
  void RemoveRewardAt(int32_t place);
  // Removes that very reward (the first entry holding the same object).
  void RemoveReward(const GameRewardPtr& reward);
  // The reward is still stored.
  bool Holds(const GameRewardPtr& reward) const;
  std::vector<GameRewardPtr>& Rewards() { return rewards; }

  // --- the save ---------------------------------------------------------------------------------
  // (The record is RewardManagerData::From.)
  // A new game stores nothing.
  void CreateDefaultRewardData();
  // Puts saved rewards back through AddReward: a clone of the ruby template for a Ruby record,
  // of the gold template otherwise. A negative amount loads as 0, a percent below the base as
  // the base; records past the tenth and absent entries add nothing.
  void LoadRewardData(const RewardManagerData& data, const RewardSet& set);

  std::vector<GameRewardPtr> rewards;
  Delegate<const GameRewardPtr&, int32_t> OnAddRewardCallback;  // a reward stored at this index
  Delegate<> OnRefreshRewardCallback;                           // the list changed: redraw every slot
};

}  // namespace verdant
