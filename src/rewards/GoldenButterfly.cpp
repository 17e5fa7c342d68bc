/*
 * Supplies the gold kind's reward to the shared Catch. OnCreate copies the template, and Wander
 * calls InitReward while setting up each flight to fix the amount for the player.
 */
#include "rewards/GoldenButterfly.h"

#include "core/Formula.h"
#include "core/Player.h"
#include "engine/SceneObject.h"
#include "rewards/RewardManager.h"
#include "rewards/RewardSet.h"
#include "rewards/Wander.h"
#include "ui/ReportUI.h"

namespace verdant {

void GoldenButterfly::OnCreate() {
  reportUI = ReportUI::Instance();
  rewardSet = RewardSet::Instance();
  rewardManager = RewardManager::Instance();
  player = Player::Instance();
  wander = gameObject().GetComponent<Wander>();
  // A clone, since InitReward overwrites the amount and the template is shared.
  if (GameRewardPtr t = rewardSet ? rewardSet->Template(0) : nullptr) reward = t->GetClone();
}

void GoldenButterfly::InitReward() {
  if (reward && player) reward->amount = Formula::GetGoldenButterflyReward(*player);
}

void GoldenButterfly::Touched() { Catch(reportUI, rewardManager, wander); }

}  // namespace verdant
