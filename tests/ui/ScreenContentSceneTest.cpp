/*
 * Measures the drawn screens at three window and text sizes to see that texts, icons and labels
 * keep clear of frames and of each other. SetUp() fixes the window and the text size and only then
 * launches the game. Each test opens a screen, renders it and compares screen rectangles, in which
 * y grows downwards. A missing object is reported as a failure and measured as an empty rectangle,
 * so the test can go on.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "garden/PlantProfitUI.h"
#include "support/SceneFixture.h"
#include "support/WindowCase.h"
#include "ui/Accessibility.h"

namespace verdant {
namespace {

// The panels' pictures are drawn stretched to the element: their frame band is a fixed share of
// the element's size. The dialog's panel art is 192 px high with its frame 12 px deep; the
// rounded box art is 128 px wide with its stroke reaching 6.5 px in.
constexpr float kPanelFrame = 12.0f / 192.0f;
// About 0.051 of the width: on a box 400 px wide the stroke reaches some 20 px in.
constexpr float kBoxFrame = 6.5f / 128.0f;

const WindowCase kWindows[] = {{"540x960", {540, 960}}, {"412x915", {412, 915}}, {"360x640text150", {360, 640}, 150}};

::testing::AssertionResult LeftOf(const Rect& a, const Rect& b, const char* what) {
  // Empty rectangles fail, so a missing or collapsed element cannot pass as being out of the way.
  // The 0.01 px allows for float rounding when two edges meet.
  if (a.w > 0 && b.w > 0 && a.x + a.w <= b.x + 0.01f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << what << ": [" << a.x << ", " << a.x + a.w << "] reaches into [" << b.x << ", "
                                       << b.x + b.w << "]";
}

// What the screens show, looked at as a player sees them: texts clear of frames, icons clear of
// their numbers, neighbouring labels apart.
struct ScreenContentSceneTest : SceneFixture, ::testing::WithParamInterface<WindowCase> {
  static SceneOptions Options() {
    // Static, because the result is handed to the base constructor before this fixture exists.
    SceneOptions o;
    o.startInSetUp = false;
    o.level = 6;
    o.gold = 5'000'000;
    return o;
  }
  ScreenContentSceneTest() : SceneFixture(Options()) {}

  void SetUp() override {
    SceneFixture::SetUp();
    // A fatal failure in the base SetUp() leaves only that function, so it has to be checked
    // before the host is used further.
    if (HasFatalFailure()) return;
    host.Resize(GetParam().window);
    // Stored before the launch, so the game starts with this text size.
    host.prefs().SetInt(Accessibility::TEXT_SIZE, GetParam().textSize);
    Launch();
  }
  Rect RectOf(SceneObject* o) {
    EXPECT_NE(o, nullptr);
    return o ? o->GetComponent<RectTransform>()->ScreenRect() : Rect{};
  }
  Rect RectUnder(SceneObject* root, const char* name) { return RectOf(FindUnder(root, name)); }
};

TEST_P(ScreenContentSceneTest, TheDialogsTitleSitsBelowTheFrameAndTheBodyBetweenTitleAndButtons) {
  SceneObject* bonusButton = FindUnder(scene->Find("HUD")->FindChild("TopBar"), "Bonus");
  ASSERT_TRUE(Press(bonusButton));
  host.RunFor(0.2);
  ASSERT_TRUE(dialog->IsOpen());
  // Rendered once more after the dialog opened, so that the rectangles read below belong to the
  // current layout.
  host.Render();
  SceneObject* panelObject = scene->Find("Dialog")->FindChild("Panel");
  const Rect panel = RectOf(panelObject);
  const Rect title = RectUnder(panelObject, "Title");
  const Rect body = RectUnder(panelObject, "Content");
  const Rect ok = RectOf(&dialogOK->gameObject());
  // The frame takes 12/192 of the height: on a panel 320 px high the title may start no higher
  // than 20 px below the panel's top.
  EXPECT_GE(title.y, panel.y + panel.h * kPanelFrame) << "the title's top is on the panel's frame";
  EXPECT_GE(body.y, title.y + title.h - 0.01f) << "the body reaches into the title";
  EXPECT_LE(body.y + body.h, ok.y + 0.01f) << "the body reaches into the buttons";
  EXPECT_GE(title.x, panel.x + panel.w * kPanelFrame);
  EXPECT_LE(title.x + title.w, panel.x + panel.w * (1.0f - kPanelFrame));
}

TEST_P(ScreenContentSceneTest, ALockedShopRowShowsAPadlockWhereThePriceGoes) {
  OpenShop();
  host.Render();
  // Level 6: the second row (from level 5) is open, the third (from level 10) locked.
  struct RowCase {
    int32_t row;
    bool locked;
  };
  for (const RowCase c : {RowCase{0, false}, RowCase{1, false}, RowCase{2, true}, RowCase{3, true}}) {
    SCOPED_TRACE("row " + std::to_string(c.row));
    PlantShopSlotUI* r = Row(c.row);
    ASSERT_NE(r->lockPanel, nullptr);
    EXPECT_EQ(r->lockPanel->ActiveSelf(), c.locked);
    EXPECT_EQ(r->buyPricePanel->ActiveSelf(), !c.locked);
    // An open row shows its price, so the caption and padlock checks below apply to locked rows
    // only.
    if (!c.locked) continue;
    // Rows open five levels apart: row 2 must read Lvl 10 and row 3 Lvl 15.
    EXPECT_EQ(Text(r->buyText), "Lvl " + std::to_string(c.row * 5));
    const Rect button = RectOf(&r->buyButton->gameObject());
    const Rect lock = RectOf(r->lockPanel);
    const Rect caption = RectOf(&r->buyText->gameObject());
    EXPECT_GE(lock.y, caption.y + caption.h - 0.01f) << "the padlock sits under the caption";
    EXPECT_LE(lock.y + lock.h, button.y + button.h);
    EXPECT_GE(lock.x, button.x);
    EXPECT_LE(lock.x + lock.w, button.x + button.w);
  }
}

TEST_P(ScreenContentSceneTest, CoinsStandClearOfTheirNumbers) {
  OpenShop();
  host.Render();
  SceneObject& row = Row(0)->gameObject();
  EXPECT_TRUE(LeftOf(RectUnder(&row, "ProfitIcon"), RectUnder(&row, "Profit"), "shop row's income"));
  // Coin and Amount exist under both the price and the upgrade button, so each pair is searched
  // from its own parent.
  SceneObject* price = FindUnder(&row, "Price");
  EXPECT_TRUE(LeftOf(RectUnder(price, "Coin"), RectUnder(price, "Amount"), "shop row's price"));
  SceneObject* upgrade = FindUnder(&row, "UpgradeButton");
  EXPECT_TRUE(LeftOf(RectUnder(upgrade, "Coin"), RectUnder(upgrade, "Amount"), "shop row's upgrade price"));
  SceneObject* cloud = &topCloud->gameObject();
  EXPECT_TRUE(LeftOf(RectUnder(cloud, "Coin"), RectUnder(cloud, "Gold"), "the next row's price"));
}

TEST_P(ScreenContentSceneTest, IncomeLabelsOfNeighbouringPlantsDoNotTouch) {
  for (int32_t slot = 0; slot < 4; ++slot) Place(MakePlant(0, 5), slot);
  host.RunFor(0.1);
  host.Render();
  // Four plants give three neighbouring pairs: 0 and 1, 1 and 2, 2 and 3. The lower slot is
  // expected on the left.
  for (int32_t slot = 0; slot + 1 < 4; ++slot) {
    SCOPED_TRACE("slots " + std::to_string(slot) + " and " + std::to_string(slot + 1));
    SceneObject* a = &PlantSlot(slot)->plantProfitUI->gameObject();
    SceneObject* b = &PlantSlot(slot + 1)->plantProfitUI->gameObject();
    // Both labels must be showing, since a gap beside a hidden label says nothing about what the
    // player sees.
    ASSERT_TRUE(a->ActiveInHierarchy());
    ASSERT_TRUE(b->ActiveInHierarchy());
    EXPECT_TRUE(LeftOf(RectUnder(a, "Back"), RectUnder(b, "Back"), "income labels"));
  }
}

TEST_P(ScreenContentSceneTest, TheVolumeRowsStayInsideTheirBox) {
  OpenSettings();
  host.Render();
  SceneObject* page = SettingsPage();
  const Rect box = RectUnder(page, "Sound");
  // Both limits lie inside the box by its stroke: a box 300 px wide at x 30 leaves roughly 45 to
  // 315 for the content.
  const float boxLeft = box.x + box.w * kBoxFrame;
  const float boxRight = box.x + box.w * (1.0f - kBoxFrame);
  for (const char* name : {"SFXVolume", "BackgroundSoundVolume"}) {
    SCOPED_TRACE(name);
    const Rect handle = RectUnder(FindUnder(page, name), "Handle");
    EXPECT_LE(handle.x + handle.w, boxRight) << "the handle at full volume lies on the box's frame";
  }
  // Goes through the page's direct children because the volume icons share one name, and a search
  // by name gives a single object.
  for (Transform* ch : page->transform().Children()) {
    if (ch->Owner()->Name() != "Icon") continue;
    EXPECT_GE(RectOf(ch->Owner()).x, boxLeft) << "a volume icon lies on the box's frame";
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenContentSceneTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<WindowCase>& p) {
                           // The window's name becomes the end of the test's name, where
                           // GoogleTest accepts only letters, digits and underscores, so names in
                           // kWindows must keep to these.
                           std::string n = p.param.name;
                           return n;
                         });

}  // namespace
}  // namespace verdant
