#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/Backdrop.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "platform/headless/HeadlessHost.h"

namespace verdant {
namespace {

// A camera at height 2, ten units high at 9:16, keeping the 9:16 width (5.625) across.
struct FitCase {
  const char* name;
  Vec2 window;
  float pivot;
  Rect view;  // the world rectangle it must see
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class CameraFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(CameraFit, KeepsTheWidthAndGrowsTheHeightWhereThePivotSays) {
  const FitCase c = GetParam();
  HeadlessHost host;
  Camera* cam = nullptr;
  host.engine().LoadScene("s", [&](Scene& s) {
    SceneObject* o = s.CreateObject("cam");
    o->transform().SetLocalPosition({0, 2, -10});
    cam = o->AddComponent<Camera>();
    cam->fitWidth = 5.625f;
    cam->fitPivotY = c.pivot;
  });
  host.engine().SetScreenSize(c.window);
  const Rect v = cam->ViewRect();
  EXPECT_NEAR(v.x, c.view.x, 1e-3f);
  EXPECT_NEAR(v.y, c.view.y, 1e-3f);
  EXPECT_NEAR(v.w, c.view.w, 1e-3f);
  EXPECT_NEAR(v.h, c.view.h, 1e-3f);
  // The window's corners are the view's corners, both ways.
  const Vec3 bottomLeft = cam->ScreenToWorldPoint({0, c.window.y});
  EXPECT_NEAR(bottomLeft.x, c.view.x, 1e-3f);
  EXPECT_NEAR(bottomLeft.y, c.view.y, 1e-3f);
  const Vec3 topRight = cam->ScreenToWorldPoint({c.window.x, 0});
  EXPECT_NEAR(topRight.x, c.view.x + c.view.w, 1e-3f);
  EXPECT_NEAR(topRight.y, c.view.y + c.view.h, 1e-3f);
  const Vec2 back = cam->WorldToScreenPoint({c.view.x, c.view.y + c.view.h});
  EXPECT_NEAR(back.x, 0, 1e-2f);
  EXPECT_NEAR(back.y, 0, 1e-2f);
  EXPECT_NEAR(cam->PixelsPerUnit(), c.window.y / c.view.h, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Windows, CameraFit,
                         ::testing::Values(
                             // The 9:16 reference: exactly ten units high, whatever the pivot.
                             FitCase{"540x960", {540, 960}, 0.0f, {-2.8125f, -3, 5.625f, 10}},
                             // Taller phones keep the width; with pivot 0 the bottom edge stays at 2 - 5.
                             FitCase{"360x780_bottom", {360, 780}, 0.0f, {-2.8125f, -3, 5.625f, 12.1875f}},
                             FitCase{"412x915_bottom", {412, 915}, 0.0f, {-2.8125f, -3, 5.625f, 12.4924f}},
                             FitCase{"360x780_centre", {360, 780}, 0.5f, {-2.8125f, 2 - 6.09375f, 5.625f, 12.1875f}},
                             FitCase{"360x780_top", {360, 780}, 1.0f, {-2.8125f, 7 - 12.1875f, 5.625f, 12.1875f}},
                             // Wider windows keep the ten units of height and see more at the sides.
                             FitCase{"768x1024", {768, 1024}, 0.0f, {-3.75f, -3, 7.5f, 10}},
                             FitCase{"1920x1080", {1920, 1080}, 0.0f, {-8.8889f, -3, 17.7778f, 10}}),
                         [](const ::testing::TestParamInfo<FitCase>& p) { return std::string(p.param.name); });

TEST(CameraFitTest, WithoutAFitWidthTheHeightIsFixed) {
  HeadlessHost host;
  Camera* cam = nullptr;
  host.engine().LoadScene("s", [&](Scene& s) { cam = s.CreateObject("cam")->AddComponent<Camera>(); });
  host.engine().SetScreenSize({360, 780});
  EXPECT_FLOAT_EQ(cam->ViewRect().h, 10.0f);
  EXPECT_NEAR(cam->ViewRect().w, 10.0f * 360 / 780, 1e-4f);
}

// The backdrop covers the whole window at every shape, centred on the view, never squashed.
TEST(BackdropTest, CoversTheWholeViewAtEveryWindowShape) {
  HeadlessHost host;
  Camera* cam = nullptr;
  host.engine().LoadScene("s", [&](Scene& s) {
    SceneObject* o = s.CreateObject("cam");
    o->transform().SetLocalPosition({0, 4, -10});
    cam = o->AddComponent<Camera>();
    cam->fitWidth = 5.625f;
    cam->fitPivotY = 0.0f;
    auto* sky = s.CreateObject("sky", o)->AddComponent<Backdrop>();
    sky->sprite = "bg/sky";
    sky->size = {11.3f, 20.1f};
  });
  const Vec2 windows[] = {{360, 640}, {360, 780}, {412, 915}, {540, 960}, {768, 1024}, {1920, 1080}, {3000, 400}};
  for (const Vec2 w : windows) {
    SCOPED_TRACE(std::to_string(static_cast<int>(w.x)) + "x" + std::to_string(static_cast<int>(w.y)));
    host.Resize(w);
    host.Render();
    ASSERT_EQ(host.renderer().sprites.size(), 1u);
    const auto& d = host.renderer().sprites[0];
    EXPECT_EQ(d.sprite, "bg/sky");
    EXPECT_LE(d.center.x - d.size.x / 2, 0.0f);
    EXPECT_GE(d.center.x + d.size.x / 2, w.x);
    EXPECT_LE(d.center.y - d.size.y / 2, 0.0f);
    EXPECT_GE(d.center.y + d.size.y / 2, w.y);
    EXPECT_NEAR(d.size.x / d.size.y, 11.3f / 20.1f, 1e-3f) << "the picture keeps its shape";
    EXPECT_NEAR(d.center.x, w.x / 2, 0.5f);
    EXPECT_NEAR(d.center.y, w.y / 2, 0.5f);
  }
  // At the reference shape it is drawn at its own size: twice the view.
  host.Resize({540, 960});
  host.Render();
  EXPECT_NEAR(host.renderer().sprites[0].size.y, 20.1f * 96.0f, 0.5f);
  (void)cam;
}

}  // namespace
}  // namespace verdant
