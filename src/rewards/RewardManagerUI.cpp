/*
 * Maps the stored rewards to the slots by index. RewardManager calls AddReward for an appended
 * reward and RefreshReward after a removal.
 */
#include "rewards/RewardManagerUI.h"

#include "engine/SceneObject.h"
#include "rewards/RewardManager.h"
#include "rewards/RewardSlot.h"

namespace verdant {
namespace {

// Depth first, an object before its children, so the order in the scene tree decides which slot
// gets which index.
void CollectSlots(SceneObject& o, std::vector<RewardSlot*>& out) {
  if (auto* s = o.GetComponent<RewardSlot>()) out.push_back(s);
  for (Transform* child : o.transform().Children()) CollectSlots(*child->Owner(), out);
}

}  // namespace

void RewardManagerUI::OnCreate() {
  rewardManager = RewardManager::Instance();
  if (rewardSlots.empty()) CollectSlots(gameObject(), rewardSlots);
}

void RewardManagerUI::AddReward(const GameRewardPtr& reward, int32_t place) {
  // A reward without a slot stays stored but isn't shown.
  if (place < 0 || place >= static_cast<int32_t>(rewardSlots.size())) return;
  rewardSlots[static_cast<size_t>(place)]->AddReward(reward);
}

void RewardManagerUI::RefreshReward() {
  // Without a manager the list counts as empty and each slot is cleared.
  const std::vector<GameRewardPtr>* list = rewardManager ? &rewardManager->rewards : nullptr;
  for (size_t i = 0; i < rewardSlots.size(); ++i) {
    if (list && i < list->size()) rewardSlots[i]->AddReward((*list)[i]);
    else rewardSlots[i]->RemoveReward();
  }
}

}  // namespace verdant
