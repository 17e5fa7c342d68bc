#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "boosters/Booster.h"
#include "boosters/BoosterManager.h"
#include "boosters/BoosterTimer.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scene/GameContent.h"
#include "scene/MainScene.h"
#include "ui/UIFooter.h"
#include "ui/UILeftFeatures.h"

namespace verdant::test {
namespace {

// The booster page drawn by the real renderer with the three use buttons in their three states:
// Watering ready, Fertilizer working, Pesticide cooling down. Written to booster-page.png; the
// buttons' tints are checked.
using BoosterPageShotTest = GameWindowTest;

// A pixel of a button's plain background, left of its label.
Rgba ButtonPixel(SDL_Surface* frame, const Button* b) {
  const Rect r = b->gameObject().GetComponent<RectTransform>()->ScreenRect();
  return PixelAt(frame, static_cast<int>(r.x + r.w * 0.1f), static_cast<int>(r.y + r.h * 0.5f));
}

TEST_F(BoosterPageShotTest, ReadyWorkingAndCoolingButtonsShowTheirStates) {
  const GameContent content = GameContent::Load(GameContent::DefaultFolder());
  engine->LoadScene("Main", [&](Scene& s) { BuildMainScene(s, content); });
  Steps(5);
  engine->ActiveScene()->FindComponent<UIFooter>()->OnClickLeftButton();
  UILeftFeatures::Instance()->OnClickBooster();
  Steps(40);  // the panel slides in
  const auto& list = BoosterManager::Instance()->boosters;
  BoosterTimer* watering = list[0]->gameObject().GetComponent<BoosterTimer>();
  BoosterTimer* fertilizer = list[1]->gameObject().GetComponent<BoosterTimer>();
  BoosterTimer* pesticide = list[2]->gameObject().GetComponent<BoosterTimer>();
  fertilizer->OnClickUseBooster();
  pesticide->OnClickUseBooster();
  Steps(90);
  SurfacePtr frame = Shot("booster-page");
  ASSERT_TRUE(frame);

  const Rgba ready = ButtonPixel(frame.get(), watering->useBoosterButton);
  EXPECT_GT(ready.b, ready.r + 60) << "ready is blue";
  const Rgba working = ButtonPixel(frame.get(), fertilizer->useBoosterButton);
  EXPECT_GT(working.g, working.r + 60) << "working is green";
  EXPECT_GT(working.g, working.b + 60) << "working is green";
  const Rgba cooling = ButtonPixel(frame.get(), pesticide->useBoosterButton);
  EXPECT_GT(cooling.r, cooling.g + 60) << "cooling down is red";
  // The Fertilizer's icon runs down with its effect.
  EXPECT_EQ(fertilizer->CurrentPhase(), BoosterTimer::Phase::Effect);
  EXPECT_LT(fertilizer->icon->fillAmount, 0.9f);
}

}  // namespace
}  // namespace verdant::test
