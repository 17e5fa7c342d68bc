/*
 * Keeps the list of stored rewards and announces each change. Additions go through AddReward,
 * which reports the new index, while removals shift the later rewards down and so ask for a full
 * refresh.
 */
#include "rewards/RewardManager.h"

#include <algorithm>

#include "core/MConstant.h"
#include "rewards/RewardSet.h"

namespace verdant {

void RewardManager::AddReward(GameRewardPtr reward) {
  if (!reward) return;
  rewards.push_back(std::move(reward));
  // The index is that of the entry just added: with three rewards stored it is 2.
  OnAddRewardCallback(rewards.back(), static_cast<int32_t>(rewards.size()) - 1);
}

void RewardManager::RemoveRewardAt(int32_t place) {
  if (place < 0 || place >= static_cast<int32_t>(rewards.size())) return;
  rewards.erase(rewards.begin() + place);
  OnRefreshRewardCallback();
}

void RewardManager::RemoveReward(const GameRewardPtr& reward) {
  // Compares pointers, not contents, so of two rewards with equal amounts only the given one goes.
  auto it = std::find(rewards.begin(), rewards.end(), reward);
  if (it == rewards.end()) return;
  rewards.erase(it);
  OnRefreshRewardCallback();
}

bool RewardManager::Holds(const GameRewardPtr& reward) const {
  return reward && std::find(rewards.begin(), rewards.end(), reward) != rewards.end();
}

void RewardManager::CreateDefaultRewardData() {
  rewards.clear();
  OnRefreshRewardCallback();
}

void RewardManager::LoadRewardData(const RewardManagerData& data, const RewardSet& set) {
  for (const std::optional<RewardData>& entry : data.rewardDatas) {
    if (!entry) continue;
    // AddReward does not check the limit, so it is checked here. Rewards already in the list count
    // too, since loading does not clear it.
    if (static_cast<int32_t>(rewards.size()) >= MConstant::REWARD_SLOT_COUNT) break;
    GameRewardPtr tmpl = set.Template(entry->rewardType == RewardType::Ruby ? 1 : 0);
    GameRewardPtr r = tmpl ? tmpl->GetClone() : std::make_shared<GameReward>();
    // Without a template the reward still gets its kind, but has no icon.
    if (!tmpl) r->rewardType = entry->rewardType == RewardType::Ruby ? RewardType::Ruby : RewardType::Gold;
    r->amount = std::max<int64_t>(0, entry->amount);
    r->bonusPercent = std::max(GameReward::BASE_PERCENT, entry->bonusPercent);
    r->isBonused = entry->isBonused;
    AddReward(std::move(r));
  }
}

}  // namespace verdant
