#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "engine/Physics2D.h"
#include "support/SceneFixture.h"
#include "support/WindowCase.h"

namespace verdant {
namespace {

// Phones from 16:9 to 20:9, the 9:16 reference, a tablet and a landscape desktop.
const WindowCase kScreens[] = {{"360x640", {360, 640}}, {"360x780", {360, 780}},   {"412x915", {412, 915}},
                               {"540x960", {540, 960}}, {"768x1024", {768, 1024}}, {"1920x1080", {1920, 1080}}};

// The real main scene in a window of each shape: the top bar on the top edge, the footer on the
// bottom edge, every plot of the first row inside the window and clear of the footer, and taps
// on the top bar, the footer and the outer plots reaching what is drawn there.
struct ScreenFitSceneTest : SceneFixture, ::testing::WithParamInterface<WindowCase> {
  static SceneOptions Options() {
    SceneOptions o;
    o.startInSetUp = false;
    o.gold = 1'000'000;
    return o;
  }
  ScreenFitSceneTest() : SceneFixture(Options()) {}

  void SetUp() override {
    SceneFixture::SetUp();
    if (HasFatalFailure()) return;
    SetWindow(GetParam().window);
    Launch();
  }
  void SetWindow(Vec2 size) { host.Resize(size); }
  // Screen pixels per reference pixel: the 1080x1920 layout just fits the window.
  static float Scale(Vec2 w) { return std::min(w.x / 1080.0f, w.y / 1920.0f); }
  Rect ScreenRectOf(const char* name) {
    host.Render();
    SceneObject* o = FindUnder(scene->Find("HUD"), name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->GetComponent<RectTransform>()->ScreenRect() : Rect{};
  }
  // A collider's box on the screen.
  Rect ScreenBox(const SceneObject& o) {
    const auto* box = o.GetComponent<BoxCollider2D>();
    EXPECT_NE(box, nullptr);
    const Vec2 c = const_cast<SceneObject&>(o).transform().Position().XY();
    const Vec2 h = box ? Vec2{box->size.x * 0.5f, box->size.y * 0.5f} : Vec2{};
    const Vec2 tl = ToScreen({c.x - h.x, c.y + h.y});
    const Vec2 br = ToScreen({c.x + h.x, c.y - h.y});
    return {tl.x, tl.y, br.x - tl.x, br.y - tl.y};
  }
};

TEST_P(ScreenFitSceneTest, BarsSitOnTheWindowsEdgesAndTheFirstRowIsWhole) {
  const Vec2 w = GetParam().window;
  const float k = Scale(w);
  // Both bars keep the 12 reference pixels of margin they are drawn with, and no more.
  const Rect top = ScreenRectOf("TopBar");
  EXPECT_NEAR(top.y, 12 * k, 0.5f) << "the top bar sits on the top edge";
  EXPECT_NEAR(top.x + top.w / 2, w.x / 2, 0.5f);
  const Rect foot = ScreenRectOf("Footer");
  EXPECT_NEAR(foot.y + foot.h, w.y - 12 * k, 0.5f) << "the footer sits on the bottom edge";
  EXPECT_NEAR(foot.x + foot.w / 2, w.x / 2, 0.5f);

  for (int32_t id = 0; id < 4; ++id) {
    SCOPED_TRACE("plot " + std::to_string(id));
    const Rect plot = ScreenBox(PlantSlot(id)->gameObject());
    EXPECT_GE(plot.x, 0.0f) << "cut at the left";
    EXPECT_LE(plot.x + plot.w, w.x) << "cut at the right";
    EXPECT_GE(plot.y, top.y + top.h) << "under the top bar";
    // The hung item's picture stays clear of the footer.
    Rect item;
    ASSERT_TRUE(ItemSlot(id)->sprite->WorldBounds(item));
    EXPECT_LE(ToScreen({item.x, item.y}).y, foot.y) << "the footer covers the item place";
  }
}

TEST_P(ScreenFitSceneTest, TapsOnTheTopBarTheFooterAndTheOuterPlotsReachThem) {
  // The top bar's bonus button opens the bonus summary.
  SceneObject* bonusButton = FindUnder(scene->Find("HUD")->FindChild("TopBar"), "Bonus");
  ASSERT_NE(bonusButton, nullptr);
  ASSERT_TRUE(Press(bonusButton)) << "the bonus button is on top where it is drawn";
  host.RunFor(0.3);
  EXPECT_TRUE(dialog->IsOpen());
  ASSERT_TRUE(Press(dialogOK));
  host.RunFor(0.3);
  EXPECT_FALSE(dialog->IsOpen());

  // The footer's shop button, the row's buy button, then the leftmost plot.
  OpenShop();
  ASSERT_TRUE(Shown(LeftPanelGroup()));
  BuyAndPlant(0, 0);
  EXPECT_NE(garden->plants.at(0), nullptr) << "planted where the leftmost plot is drawn";
  host.RunFor(0.5);
  DismissCard();
  // The rightmost plot (the bought row now waits for its next generation).
  garden->ChangeToPlantMode(shop->plants.at(0));
  ASSERT_TRUE(TapSlot(3)) << "nothing of the interface covers the rightmost plot";
  EXPECT_NE(garden->plants.at(3), nullptr) << "planted where the rightmost plot is drawn";
  EXPECT_EQ(Planted(), 2);
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenFitSceneTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<WindowCase>& p) { return std::string(p.param.name); });

// Turning a phone or dragging a window's edge re-fits the screen on the next frame.
using ScreenResizeTest = SceneFixture;

TEST_F(ScreenResizeTest, AResizedWindowIsFittedAgainAtOnce) {
  host.Resize({540, 960});
  Launch();
  host.Render();
  SceneObject* bar = scene->Find("HUD")->FindChild("TopBar");
  ASSERT_NE(bar, nullptr);
  EXPECT_NEAR(bar->GetComponent<RectTransform>()->ScreenRect().y, 6.0f, 0.5f);

  host.Resize({360, 780});
  host.Frame();
  host.Render();
  EXPECT_NEAR(bar->GetComponent<RectTransform>()->ScreenRect().y, 4.0f, 0.5f) << "12 reference pixels at 1/3";
  const Rect foot = FindUnder(scene->Find("HUD"), "Footer")->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_NEAR(foot.y + foot.h, 776.0f, 0.5f);
  // The outermost plot is inside the narrower window and a tap there plants.
  const Vec2 plot = ToScreen(PlantSlotPoint(3));
  EXPECT_LT(plot.x + 0.625f * cam->PixelsPerUnit(), 360.0f);
  player->gold = 1'000'000;
  OpenShop();
  ASSERT_TRUE(Press(Row(0)->buyButton));
  host.RunFor(0.6);
  ASSERT_TRUE(TapSlot(3));
  EXPECT_NE(garden->plants.at(3), nullptr);
}

}  // namespace
}  // namespace verdant
