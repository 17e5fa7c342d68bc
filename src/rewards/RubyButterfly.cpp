/*
 * Supplies the ruby kind's reward to the shared Catch. OnCreate copies the template, and Wander
 * has InitReward set the amount for each flight, here without regard to the player.
 */
#include "rewards/RubyButterfly.h"

#include "core/Formula.h"
#include "engine/SceneObject.h"
#include "rewards/RewardManager.h"
#include "rewards/RewardSet.h"
#include "rewards/Wander.h"
#include "ui/ReportUI.h"

namespace verdant {

void RubyButterfly::OnCreate() {
  reportUI = ReportUI::Instance();
  rewardSet = RewardSet::Instance();
  rewardManager = RewardManager::Instance();
  wander = gameObject().GetComponent<Wander>();
  // Without a template the reward stays null, and Catch plays the sound but stores nothing.
  if (GameRewardPtr t = rewardSet ? rewardSet->Template(1) : nullptr) reward = t->GetClone();
}

void RubyButterfly::InitReward() {
  if (reward) reward->amount = Formula::GetRubyButterflyReward();
}

void RubyButterfly::Touched() { Catch(reportUI, rewardManager, wander); }

}  // namespace verdant
