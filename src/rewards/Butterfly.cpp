/*
 * Handles the catch shared by the butterfly kinds: sound, limit check, storing, effect, then the
 * end of the flight.
 */
#include "rewards/Butterfly.h"

#include "core/MConstant.h"
#include "engine/Animator.h"
#include "engine/SceneObject.h"
#include "rewards/RewardManager.h"
#include "rewards/Wander.h"
#include "ui/AudioManager.h"
#include "ui/ReportUI.h"
#include "persistence/Statistics.h"

namespace verdant {

void Butterfly::Touched() {
  if (!audioManager) audioManager = AudioManager::Instance();
  if (audioManager) audioManager->PlayAudio(AudioName::CatchButterfly);
}

void Butterfly::Catch(ReportUI* reportUI, RewardManager* rewardManager, Wander* wander) {
  // Named with its class to bypass the virtual call: a derived Touched calls Catch, so a plain
  // Touched() would recurse without end.
  Butterfly::Touched();
  if (!rewardManager || !reward) return;
  if (static_cast<int32_t>(rewardManager->rewards.size()) >= MConstant::REWARD_SLOT_COUNT) {
    if (reportUI) reportUI->ShowReport("Maximum 10/10");
    return;  // it keeps flying
  }
  // A clone is stored because this butterfly's own reward gets a new amount for a later flight,
  // which must not change the stored one.
  rewardManager->AddReward(reward->GetClone());
  Statistics::Add(&StatisticsData::butterfliesCaught);
  if (catchEffect) {
    const Vec3 p = transform().Position();
    catchEffect->transform().SetPosition({p.x, p.y, p.z - 1.0f});
    catchEffect->SetActive(true);
    if (catchAnimator) catchAnimator->SetTrigger("TriggerOn");
  }
  if (wander) wander->Finish();
}

}  // namespace verdant
