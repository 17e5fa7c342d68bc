/*
 * Checks how a Player's experience, gold and ruby change and how many UI callbacks each change
 * raises. The fixture puts a tagged Player and PlayerUI into a headless scene and adds callbacks
 * that count; the tests then call the player directly and compare its fields and the counters.
 * Whether the bar counts as full is kept in a static of PlayerUI.
 */
#include <gtest/gtest.h>

#include "core/Formula.h"
#include "core/Player.h"
#include "core/PlayerUI.h"
#include "platform/headless/HeadlessHost.h"

namespace verdant {
namespace {

struct PlayerFixture : ::testing::Test {
  HeadlessHost host;
  Player* player = nullptr;
  int levelCalls = 0, sliderCalls = 0, goldCalls = 0, rubyCalls = 0;

  void SetUp() override {
    // A static outlives the scene, so it is cleared before and after each test, or a full bar
    // would carry over.
    PlayerUI::isMaxExp = false;
    host.engine().LoadScene("s", [&](Scene& s) {
      SceneObject* o = s.CreateObject("player");
      o->SetTag("Player");
      player = o->AddComponent<Player>();
      SceneObject* ui = s.CreateObject("hud");
      ui->SetTag("PlayerUI");
      ui->AddComponent<PlayerUI>();
    });
    player->OnUpdateLevelUICallback.Add(DelegateKey::Tagged(this, 1), [this] { ++levelCalls; });
    player->OnUpdateLevelSliderUICallback.Add(DelegateKey::Tagged(this, 2), [this] { ++sliderCalls; });
    player->OnUpdateGoldUICallback.Add(DelegateKey::Tagged(this, 3), [this] { ++goldCalls; });
    player->OnUpdateRubyUICallback.Add(DelegateKey::Tagged(this, 4), [this] { ++rubyCalls; });
  }
  void TearDown() override { PlayerUI::isMaxExp = false; }
};

TEST_F(PlayerFixture, TheGainThatFillsTheBarStaysWholeAndLaterGainsAreLost) {
  player->level = 1;
  player->levelUpExp = Formula::GetPlayerLevelUpExp(1);
  ASSERT_EQ(player->levelUpExp, 165);
  player->currentExp = 150;
  player->GetExp(30);
  EXPECT_EQ(player->currentExp, 180);
  EXPECT_EQ(sliderCalls, 1);
  EXPECT_FALSE(PlayerUI::isMaxExp) << "the button shows with the first gain after the bar filled";
  // The bar is already full (180 of 165), so this gain is dropped without a slider callback and
  // only sets isMaxExp.
  player->GetExp(1000);
  EXPECT_EQ(player->currentExp, 180);
  EXPECT_EQ(sliderCalls, 1);
  EXPECT_TRUE(PlayerUI::isMaxExp);

  player->LevelUp();
  EXPECT_EQ(player->level, 2);
  EXPECT_EQ(player->currentExp, 0) << "the 15 above the old threshold are gone";
  EXPECT_EQ(player->levelUpExp, 384);
  EXPECT_EQ(levelCalls, 1);
  EXPECT_EQ(sliderCalls, 2);
}

TEST_F(PlayerFixture, RubyGainNotifiesTwiceAndGoldMayGoNegative) {
  player->ruby = 100;
  player->GetRuby(20);
  EXPECT_EQ(player->ruby, 120);
  EXPECT_EQ(rubyCalls, 2);
  player->gold = 50;
  // There is no floor at zero: 50 - 80 leaves a debt of 30, which the next gain pays off.
  player->SubtractGold(80);
  EXPECT_EQ(player->gold, -30);
  player->GetGold(30);
  EXPECT_EQ(player->gold, 0);
  EXPECT_EQ(goldCalls, 2);
}

}  // namespace
}  // namespace verdant
