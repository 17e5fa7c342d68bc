/*
 * Converts the stored rewards to save records and back. The icon is not recorded; loading gets it
 * from the template.
 */
#include "rewards/RewardSection.h"

#include "rewards/GameReward.h"
#include "rewards/RewardManager.h"

namespace verdant {

RewardData RewardData::From(const GameReward& reward) {
  // The values are given by position, so their order must follow the fields of RewardData.
  return {reward.rewardType, reward.amount, reward.isBonused, reward.bonusPercent};
}

RewardManagerData RewardManagerData::From(const RewardManager& rewardManager) {
  RewardManagerData data;
  for (const GameRewardPtr& r : rewardManager.rewards) {
    if (r) data.rewardDatas.emplace_back(RewardData::From(*r));
  }
  return data;
}

void RewardSection::Save(const SaveManagers& live, GameData& out) {
  // Without a reward manager the record in out stays as it was.
  if (live.rewardManager) out.rewardManagerData = RewardManagerData::From(*live.rewardManager);
}

void RewardSection::NewGame(const SaveManagers& live) { live.rewardManager->CreateDefaultRewardData(); }

// Needs both the reward manager and the reward set to be present.
void RewardSection::Load(const SaveManagers& live, const GameData& saved) {
  live.rewardManager->LoadRewardData(saved.rewardManagerData, *live.rewardSet);
}

}  // namespace verdant
