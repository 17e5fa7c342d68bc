#include <gtest/gtest.h>

#include <cmath>

#include "SdlTestSupport.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "scene/GameContent.h"
#include "scene/MainScene.h"
#include "ui/UIFooter.h"
#include "ui/UIRightFeature.h"
#include "wheel/SpinManager.h"

namespace verdant::test {
namespace {

// The wheel page through the real renderer before, during and after a spin, and the jackpot
// being celebrated: wheel-before.png, wheel-during.png, wheel-after.png, wheel-jackpot.png.
using WheelShotTest = GameWindowTest;

TEST_F(WheelShotTest, BeforeDuringAndAfterASpinAndTheJackpot) {
  const GameContent content = GameContent::Load(GameContent::DefaultFolder());
  engine->LoadScene("Main", [&](Scene& s) { BuildMainScene(s, content); });
  Steps(5);
  engine->ActiveScene()->FindComponent<UIFooter>()->OnClickRightButton();
  UIRightFeature::Instance()->OnClickSpin();
  Steps(40);  // the panel slides in
  SpinManager* wheel = SpinManager::Instance();
  wheel->GiveTicket();  // as a watched advertisement does
  ASSERT_TRUE(Shot("wheel-before"));

  wheel->prizeChance = {0, 100, 0, 0, 0, 0};
  wheel->OnclickSpin();
  Steps(40);
  ASSERT_TRUE(wheel->Spinning());
  EXPECT_GT(wheel->transform().LocalRotation(), 0.0f);
  ASSERT_TRUE(Shot("wheel-during"));
  while (wheel->Spinning()) Steps(1);
  Steps(100);  // the multiplier notice shows
  ASSERT_TRUE(Shot("wheel-after"));
  EXPECT_NEAR(std::fmod(wheel->transform().LocalRotation(), 360.0f), 60.0f, 1e-3f);

  wheel->SetJackpotPrize(250);
  wheel->prizeChance = {0, 0, 0, 0, 0, 100};
  wheel->GiveTicket();
  wheel->OnclickSpin();
  while (wheel->Spinning()) Steps(1);
  Steps(30);
  ASSERT_TRUE(Shot("wheel-jackpot"));
  EXPECT_EQ(wheel->JackpotPrize(), 0);
}

}  // namespace
}  // namespace verdant::test
