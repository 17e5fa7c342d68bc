/*
 * Presses buttons in a built scene, runs simulated time and checks which parts of the side panels
 * and the screen around them are shown, hidden or selected. The tab tests read a panel's
 * SidePanelParts directly, with LookOf and ExpectSelected covering the three tabs at once. The
 * later tests follow the footer, side bars and cancel button through closing, modify mode and
 * placing. Some of those changes happen at once and others half a second later, so the time run
 * between a press and its checks is part of what is tested.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "plants/ShopSceneFixture.h"
#include "ui/SidePanel.h"

namespace verdant {
namespace {

using SidePanelScene = ShopSceneFixture;

// Background expected on a tab that is not selected; the selected one is white. The tab test also
// paints it back after its red mark.
constexpr Color kUnselected{0.7294f, 0.898f, 1.0f, 1.0f};

// The whole look of a panel's tabs: what a tab switch may change.
struct TabLook {
  std::array<Color, 3> colors;
  std::array<float, 3> alphas;
  std::array<bool, 3> blocks;
  int32_t index;
  // Exact float comparison is right here: both snapshots come from the same fields, and a press
  // that changes nothing leaves them bit for bit equal.
  bool operator==(const TabLook&) const = default;
};

// Copies the values rather than keeping pointers, so a look taken before a press can still be
// compared after it.
TabLook LookOf(const SidePanelParts& p) {
  TabLook l{};
  for (size_t i = 0; i < 3; ++i) {
    l.colors[i] = p.tabBackgrounds[i]->color;
    l.alphas[i] = p.tabPages[i]->alpha;
    l.blocks[i] = p.tabPages[i]->blocksRaycasts;
  }
  l.index = p.tabIndex;
  return l;
}

// With k = 1, tab 1 must be white with its page shown, and tabs 0 and 2 must have the unselected
// colour with their pages hidden. The checks are non-fatal, so one run reports every wrong tab.
void ExpectSelected(const SidePanelParts& p, int32_t k) {
  EXPECT_EQ(p.tabIndex, k);
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE("tab " + std::to_string(i));
    const auto u = static_cast<size_t>(i);
    EXPECT_TRUE(ShopSceneFixture::SameColor(p.tabBackgrounds[u]->color, i == k ? Color::White() : kUnselected));
    if (i == k) EXPECT_TRUE(ShopSceneFixture::Shown(p.tabPages[u]));
    else EXPECT_TRUE(ShopSceneFixture::Hidden(p.tabPages[u]));
  }
}

TEST_F(SidePanelScene, TabsSelectTheirPageAndTheSelectedTabChangesNothing) {
  struct Panel {
    const char* name;
    SidePanelParts* parts;
    Button* footerButton;
    std::vector<Button*>* tabs;
  };
  const std::vector<Panel> panels{{"left", &left->parts, footerLeftButton, &leftTabs},
                                  {"right", &right->parts, footerRightButton, &rightTabs}};
  // Presses in order and the tab selected after each.
  const std::vector<std::pair<int32_t, int32_t>> presses{{1, 1}, {1, 1}, {2, 2}, {0, 0}, {0, 0}, {2, 2}, {1, 1}};
  for (const Panel& panel : panels) {
    SCOPED_TRACE(std::string(panel.name) + " panel");
    ASSERT_TRUE(Press(panel.footerButton));
    host.RunFor(0.5);
    ExpectSelected(*panel.parts, 0);
    for (auto [tab, selected] : presses) {
      SCOPED_TRACE("press tab " + std::to_string(tab));
      // Read before the press, because the press itself changes tabIndex. In the list above, the
      // second {1, 1} and the second {0, 0} are repeats.
      const bool again = panel.parts->tabIndex == tab;
      // Marks a colour the switch would repaint, to see that a repeated press repaints nothing.
      const size_t other = static_cast<size_t>((tab + 1) % 3);
      // Red is neither of the two tab colours, so any repaint would show. The marked tab is the
      // next one round (tab 1 marks 2, tab 0 marks 1), never the selected one.
      if (again) panel.parts->tabBackgrounds[other]->color = Color(1, 0, 0, 1);
      const TabLook before = LookOf(*panel.parts);
      ASSERT_TRUE(Press((*panel.tabs)[static_cast<size_t>(tab)]));
      if (again) {
        EXPECT_TRUE(LookOf(*panel.parts) == before) << "the selected tab's press changed the look";
        panel.parts->tabBackgrounds[other]->color = kUnselected;
      } else {
        ExpectSelected(*panel.parts, selected);
      }
    }
    // The footer is hidden while a panel is open and returns half a second after closing, so this
    // wait must pass before the next panel's footer button can be pressed.
    ASSERT_TRUE(Press(panel.parts == &left->parts ? leftBackButton : rightBackButton));
    host.RunFor(0.6);
  }
}

TEST_F(SidePanelScene, AfterTheBoosterTabOnlyTheBoosterPageIsShown) {
  OpenShop();
  ASSERT_TRUE(Press(leftTabs[1]));
  EXPECT_TRUE(SameColor(left->parts.tabBackgrounds[1]->color, Color::White()));
  EXPECT_TRUE(SameColor(left->parts.tabBackgrounds[0]->color, kUnselected));
  EXPECT_TRUE(SameColor(left->parts.tabBackgrounds[2]->color, kUnselected));
  EXPECT_TRUE(Shown(left->parts.tabPages[1]));
  EXPECT_TRUE(Hidden(left->parts.tabPages[0]));
  EXPECT_TRUE(Hidden(left->parts.tabPages[2]));
  // The shop rows under the hidden page no longer take presses.
  EXPECT_FALSE(Press(Row(0)->buyButton));
  // A buy press that got through would have begun a placing and taken the garden out of its normal
  // mode.
  EXPECT_EQ(garden->Mode(), GardenMode::NORMAL);
}

TEST_F(SidePanelScene, ClosingThePanelsBringsTheirPartsBackHalfASecondLater) {
  struct Case {
    const char* name;
    Button* open;
    Button* back;
    bool barsReturn;  // the left panel brings the side bars back too; the right only the footer
  };
  const std::vector<Case> cases{{"left", footerLeftButton, leftBackButton, true},
                                {"right", footerRightButton, rightBackButton, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " panel");
    ASSERT_TRUE(Press(c.open));
    // The footer and bars are read through left->parts in both cases, since the right panel's
    // buttons act on the same footer.
    EXPECT_TRUE(Hidden(left->parts.footerCG)) << "opening hides the footer at once";
    host.RunFor(0.5);
    // The bars are hidden here so that their return (or not) can be seen.
    left->parts.HideLeftPanel();
    left->parts.HideRightPanel();
    ASSERT_TRUE(Press(c.back));
    // The two waits bracket the half second: nothing is back at 0.45 s, and at 0.55 s the delayed
    // step has run.
    host.RunFor(0.45);
    EXPECT_TRUE(Hidden(left->parts.footerCG)) << "not before half a second";
    EXPECT_TRUE(Hidden(left->parts.leftPanelCG));
    host.RunFor(0.1);
    EXPECT_TRUE(Shown(left->parts.footerCG));
    EXPECT_EQ(Shown(left->parts.leftPanelCG), c.barsReturn);
    EXPECT_EQ(Shown(left->parts.rightPanelCG), c.barsReturn);
    EXPECT_TRUE(Hidden(left->parts.cancelPlantCG));
    // Puts the bars back by hand, as closing the right panel leaves them hidden.
    left->parts.DisplayLeftPanel();
    left->parts.DisplayRightPanel();
  }
  EXPECT_EQ(LeftPanelGroup()->alpha, 0.0f);
  EXPECT_EQ(RightPanelGroup()->alpha, 0.0f);
}

TEST_F(SidePanelScene, TheModifyToggleTwiceLeavesANormalGardenWithNothingSelected) {
  OpenShop();
  BuyAndPlant(0, 1);
  // A fatal assertion inside a helper returns only from that helper, so the test has to stop
  // itself here.
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(Press(modifyButton));
  EXPECT_EQ(garden->Mode(), GardenMode::MODIFY);
  EXPECT_TRUE(modifyToggle->isOpen);
  EXPECT_TRUE(Hidden(left->parts.footerCG));
  EXPECT_TRUE(Shown(modifyToggle->addToInventoryCG));
  ASSERT_TRUE(TapSlot(1));
  EXPECT_EQ(garden->clickNumber, 2) << "the planted slot is selected";
  EXPECT_TRUE(garden->highlight->ActiveSelf());

  ASSERT_TRUE(Press(modifyButton));
  EXPECT_EQ(garden->Mode(), GardenMode::NORMAL);
  EXPECT_FALSE(modifyToggle->isOpen);
  EXPECT_TRUE(Shown(left->parts.footerCG));
  EXPECT_TRUE(Hidden(modifyToggle->addToInventoryCG));
  // The count drops from 2 to 1 together with the highlight, so no selected slot is carried out of
  // modify mode.
  EXPECT_EQ(garden->clickNumber, 1);
  EXPECT_FALSE(garden->highlight->ActiveSelf());
  // The plant stayed where it was, and a tap is an ordinary harvest again.
  EXPECT_EQ(garden->plants[1], shop->plants[0]);
  const int64_t gold = player->gold;
  ASSERT_TRUE(TapSlot(1));
  EXPECT_EQ(player->gold, gold + shop->plants[0]->totalGold) << "one harvest, paid once";
}

TEST_F(SidePanelScene, CancellingAPlacingRestoresTheScreenAndLeavesThePanelClosed) {
  OpenShop();
  const int64_t gold = player->gold;
  ASSERT_TRUE(Press(Row(0)->buyButton));
  // The cancel button appears only in the delayed step of a placing, so it cannot be pressed
  // straight after the buy.
  host.RunFor(0.6);
  ASSERT_TRUE(Shown(left->parts.cancelPlantCG));
  ASSERT_TRUE(Press(cancelButton));
  EXPECT_EQ(garden->Mode(), GardenMode::NORMAL);
  EXPECT_TRUE(Hidden(left->parts.cancelPlantCG));
  EXPECT_TRUE(Shown(left->parts.footerCG));
  EXPECT_TRUE(Shown(left->parts.leftPanelCG));
  EXPECT_TRUE(Shown(left->parts.rightPanelCG));
  host.RunFor(0.6);
  EXPECT_EQ(LeftPanelGroup()->alpha, 0.0f);
  // Pressing buy only starts the placing; a cancelled one costs no gold and leaves the plant at
  // level 0.
  EXPECT_EQ(player->gold, gold);
  EXPECT_EQ(shop->plants[0]->level, 0);
}

// The buy leaves a delayed step pending that shows the cancel button. Planting at 0.25 s ends the
// placing first, and the check at 0.75 s proves that the late step does not bring up a cancel
// button with nothing to cancel.
TEST_F(SidePanelScene, APlantingWithinTheHalfSecondDoesNotStrandTheCancelButton) {
  OpenShop();
  ASSERT_TRUE(Press(Row(0)->buyButton));
  host.RunFor(0.25);  // the panel is sliding away; the garden already takes taps
  ASSERT_TRUE(TapSlot(0));
  ASSERT_EQ(garden->plants[0], shop->plants[0]);
  ASSERT_EQ(garden->Mode(), GardenMode::NORMAL);
  host.RunFor(0.5);  // past the delayed step of the placing that has ended
  EXPECT_TRUE(Hidden(left->parts.cancelPlantCG));
  EXPECT_TRUE(Shown(left->parts.footerCG));
  EXPECT_TRUE(Shown(left->parts.leftPanelCG));
  EXPECT_TRUE(Shown(left->parts.rightPanelCG));
  EXPECT_TRUE(Press(footerLeftButton)) << "the shop can be opened again";
}

}  // namespace
}  // namespace verdant
