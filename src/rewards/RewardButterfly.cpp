/*
 * Fills in the two butterfly kinds from one template: OnCreate finds the managers and clones the
 * kind's reward, InitReward sets the amount, and Touched hands over to Catch.
 */
#include "rewards/RewardButterfly.h"

#include "core/Formula.h"
#include "core/Player.h"
#include "engine/SceneObject.h"
#include "rewards/RewardManager.h"
#include "rewards/RewardSet.h"
#include "rewards/Wander.h"
#include "ui/ReportUI.h"

namespace verdant {

template <RewardType kind>
void RewardButterfly<kind>::OnCreate() {
  reportUI = ReportUI::Instance();
  rewardSet = RewardSet::Instance();
  rewardManager = RewardManager::Instance();
  if constexpr (kind == RewardType::Gold) player = Player::Instance();
  // Without a template reward stays null; InitReward then does nothing and Catch stops after the
  // sound.
  wander = gameObject().template GetComponent<Wander>();
  // The reward templates are kept in the order of the reward kinds.
  if (GameRewardPtr t = rewardSet->Template(static_cast<size_t>(kind))) reward = t->GetClone();
}

template <RewardType kind>
void RewardButterfly<kind>::InitReward() {
  if (!reward) return;
  if constexpr (kind == RewardType::Gold) {
    reward->amount = Formula::GetGoldenButterflyReward(*player);
  } else {
    reward->amount = Formula::GetRubyButterflyReward();
  }
}

template <RewardType kind>
void RewardButterfly<kind>::Touched() {
  Catch(reportUI, rewardManager, wander);
}

// The member bodies are visible only here and the header declares both kinds extern, so these two
// lines must stay or other files would not link.
template class RewardButterfly<RewardType::Gold>;
template class RewardButterfly<RewardType::Ruby>;

}  // namespace verdant
