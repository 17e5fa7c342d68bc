/*
 * Stores three rewards, saves, reopens the scene and expects the same rewards in the same order in
 * both the manager and its slots, then removes the save file and expects a new game to hold none.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "persistence/SaveSceneFixture.h"
#include "rewards/RewardManager.h"
#include "rewards/RewardManagerUI.h"
#include "rewards/RewardSet.h"
#include "rewards/RewardSlot.h"

namespace verdant {
namespace {

using RewardSaveTest = SaveSceneFixture;

TEST_F(RewardSaveTest, StoredRewardsComeBackInTheirSlotsAfterARestart) {
  host.Frame();
  RewardManager* m = RewardManager::Instance();
  const std::vector<RewardData> stored = {
      {RewardType::Gold, 1500, false, 100}, {RewardType::Ruby, 55, true, 200}, {RewardType::Gold, 99, true, 300}};
  for (const RewardData& d : stored) {
    // A clone is changed, so the template keeps its own values.
    GameRewardPtr r = RewardSet::Instance()->Template(d.rewardType == RewardType::Ruby ? 1 : 0)->GetClone();
    r->amount = d.amount;
    r->isBonused = d.isBonused;
    r->bonusPercent = d.bonusPercent;
    m->AddReward(r);
  }
  ASSERT_TRUE(Save());
  Reopen();
  // Fetched again, because the earlier pointer belongs to the scene before the restart.
  m = RewardManager::Instance();
  RewardManagerUI* ui = RewardManagerUI::Instance();
  ASSERT_EQ(m->rewards.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(RewardData::From(*m->rewards[i]), stored[i]) << "slot " << i;
    EXPECT_EQ(ui->rewardSlots[i]->reward, m->rewards[i]);
    EXPECT_EQ(ui->rewardSlots[i]->cg->alpha, 1.0f);
  }
  EXPECT_EQ(m->rewards[1]->icon, "icon/ruby");
  // 55 at the stored 200 percent pays 110, so the bonus survived too.
  EXPECT_EQ(m->rewards[1]->Payout(), 110);
  EXPECT_EQ(ui->rewardSlots[3]->cg->alpha, 0.0f);
  // A new game holds none.
  storage().Remove(SaveSystem::kFileName);
  Reopen();
  EXPECT_TRUE(RewardManager::Instance()->rewards.empty());
}

}  // namespace
}  // namespace verdant
