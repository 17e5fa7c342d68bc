#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "rewards/RewardManager.h"
#include "rewards/RewardManagerUI.h"
#include "rewards/RewardSet.h"
#include "rewards/RewardSlot.h"
#include "support/SceneFixture.h"
#include "support/ScreenRects.h"
#include "support/WindowCase.h"

namespace verdant {
namespace {

const WindowCase kWindows[] = {{"540x960", {540, 960}}, {"412x915", {412, 915}}, {"1920x1080", {1920, 1080}}};

// An open side panel over the garden screen: its close button stays clear of the modify toggle
// and of the reward slots, which remain shown while a panel is open, and a tap on it closes the
// panel without reaching anything beneath.
struct SidePanelCloseSceneTest : SceneFixture, ::testing::WithParamInterface<WindowCase> {
  static SceneOptions Options() {
    SceneOptions o;
    o.startInSetUp = false;
    return o;
  }
  SidePanelCloseSceneTest() : SceneFixture(Options()) {}

  void SetUp() override {
    SceneFixture::SetUp();
    if (HasFatalFailure()) return;
    host.Resize(GetParam().window);
    Launch();
    // A caught butterfly's reward, so the first reward slot is shown.
    GameRewardPtr r = RewardSet::Instance()->Template(0)->GetClone();
    r->amount = 100;
    RewardManager::Instance()->AddReward(r);
    host.RunFor(0.1);
    firstSlot = RewardManagerUI::Instance()->rewardSlots.at(0);
    ASSERT_TRUE(Shown(firstSlot->cg));
    ASSERT_TRUE(Shown(modifyButton->gameObject().Parent()->GetComponent<CanvasGroup>()));
  }
  Rect RectOf(const SceneObject& o) {
    host.Render();
    return o.GetComponent<RectTransform>()->ScreenRect();
  }

  // Opens a panel, checks its close button's place, taps it and checks the panel is gone.
  void CheckClose(Button* footerButton, Button* close, CanvasGroup* panel) {
    ASSERT_TRUE(Press(footerButton));
    host.RunFor(0.6);
    ASSERT_TRUE(Shown(panel));
    ASSERT_TRUE(Shown(firstSlot->cg)) << "the reward slots stay up while a panel is open";
    const Rect closeRect = RectOf(close->gameObject());
    const Rect modifyRect = RectOf(modifyButton->gameObject());
    const Rect slotRect = RectOf(firstSlot->gameObject());
    EXPECT_FALSE(Overlap(closeRect, modifyRect))
        << "close " << Describe(closeRect) << " lies on the modify toggle " << Describe(modifyRect);
    EXPECT_FALSE(Overlap(closeRect, slotRect))
        << "close " << Describe(closeRect) << " lies on the first reward slot " << Describe(slotRect);

    ASSERT_TRUE(Press(close)) << "something covers the close button";
    host.RunFor(0.6);
    EXPECT_TRUE(Hidden(panel)) << "the panel is still open";
    EXPECT_EQ(garden->Mode(), GardenMode::NORMAL) << "the tap reached the modify toggle";
    EXPECT_FALSE(dialog->IsOpen()) << "the tap reached a reward slot";
    EXPECT_EQ(RewardManager::Instance()->Rewards().size(), 1u);
  }

  RewardSlot* firstSlot = nullptr;
};

TEST_P(SidePanelCloseSceneTest, TheLeftPanelsCloseButtonIsClearAndClosesIt) {
  CheckClose(footerLeftButton, leftBackButton, touch->leftFeatureCG);
}

TEST_P(SidePanelCloseSceneTest, TheRightPanelsCloseButtonIsClearAndClosesIt) {
  CheckClose(footerRightButton, rightBackButton, touch->rightFeatureCG);
}

INSTANTIATE_TEST_SUITE_P(Windows, SidePanelCloseSceneTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<WindowCase>& p) {
                           std::string n = p.param.name;
                           return n;
                         });

}  // namespace
}  // namespace verdant
