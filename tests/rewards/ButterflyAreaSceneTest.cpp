#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/Random.h"
#include "garden/Border.h"
#include "rewards/Wander.h"
#include "support/SceneFixture.h"
#include "support/WindowCase.h"

namespace verdant {
namespace {

// The 9:16 reference, two tall phones and a landscape desktop.
const WindowCase kWindows[] = {
    {"540x960", {540, 960}}, {"360x780", {360, 780}}, {"412x915", {412, 915}}, {"1920x1080", {1920, 1080}}};

::testing::AssertionResult Near(Vec2 got, Vec2 want, float tolerance = 1e-3f) {
  if (std::fabs(got.x - want.x) <= tolerance && std::fabs(got.y - want.y) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << "), wanted (" << want.x << ", " << want.y
                                       << ")";
}

// Whether a point lies in a rectangle grown by `grow` on each side (and a hair for rounding).
bool Inside(Vec2 p, const Rect& r, Vec2 grow = {0, 0}) {
  constexpr float e = 1e-3f;
  return p.x >= r.x - grow.x - e && p.x <= r.x + r.w + grow.x + e && p.y >= r.y - grow.y - e &&
         p.y <= r.y + r.h + grow.y + e;
}

// The butterflies of the real main scene in windows of several shapes: their flight area is what
// the camera shows of the garden's first screen, so they cross the window and never fly further
// beyond its edges than a fifth of its size (where every flight starts and turns).
struct ButterflyAreaSceneTest : SceneFixture {
  static SceneOptions Options() {
    SceneOptions o;
    o.startInSetUp = false;
    return o;
  }
  ButterflyAreaSceneTest() : SceneFixture(Options()) {}

  void OpenIn(Vec2 window) {
    Random::Shared().Seed(20);  // the same flights on every run
    host.Resize(window);
    Launch();
  }
  void Resize(Vec2 window) {
    host.Resize(window);
    host.Frame();
  }
  SceneObject* Marker(const char* name) const { return scene->Find("Border")->FindChild(name); }
  Vec2 TopLeft() const { return Marker("TopLeft")->transform().Position().XY(); }
  Vec2 BottomRight() const { return Marker("BottomRight")->transform().Position().XY(); }
  Wander* Flight(const char* name) const {
    SceneObject* o = scene->Find(name);
    return o ? o->GetComponent<Wander>() : nullptr;
  }
};

struct ButterflyAreaWindowTest : ButterflyAreaSceneTest, ::testing::WithParamInterface<WindowCase> {};

TEST_P(ButterflyAreaWindowTest, TheFlightAreaIsTheVisibleWorldAndEveryFlightStaysNearIt) {
  OpenIn(GetParam().window);
  if (HasFatalFailure()) return;
  const Rect view = cam->ViewRect();
  const Vec2 camAt = cam->transform().Position().XY();
  // The markers are the view's top-left and bottom-right corners.
  EXPECT_TRUE(Inside(TopLeft(), view)) << "top-left marker";
  EXPECT_TRUE(Inside(BottomRight(), view)) << "bottom-right marker";
  EXPECT_TRUE(Near(TopLeft(), {view.x, view.y + view.h})) << "the area reaches the window's top-left corner";
  EXPECT_TRUE(Near(BottomRight(), {view.x + view.w, view.y})) << "the area reaches the window's bottom-right corner";

  Wander* flights[] = {Flight("GoldenButterfly"), Flight("RubyButterfly")};
  for (Wander* w : flights) ASSERT_NE(w, nullptr);
  // Start and target points lie a fifth of the area's size beyond an edge; flying between them
  // never takes a butterfly further out than that.
  const Vec2 fifth{view.w / 5.0f, view.h / 5.0f};
  int legs = 0, framesSeen = 0, bad = 0;
  Vec2 lastTarget[2] = {{1e9f, 1e9f}, {1e9f, 1e9f}};
  const double until = Now() + 150.0;  // several flights of both butterflies
  while (Now() < until && bad < 5) {
    host.Frame();
    for (int i = 0; i < 2; ++i) {
      Wander* w = flights[i];
      if (w->phase == Wander::Phase::Exiting) continue;  // leaving: it is meant to go
      const Vec2 at = w->transform().Position().XY();
      if (!(w->secondPosition == lastTarget[i])) {
        lastTarget[i] = w->secondPosition;
        ++legs;
        for (Vec2 p : {w->firstPosition, w->secondPosition}) {
          if (!Inside(p, view, fifth)) {
            ++bad;
            ADD_FAILURE() << "a flight point (" << p.x << ", " << p.y << ") lies beyond a fifth of the view (" << view.x
                          << ", " << view.y << ", " << view.w << " x " << view.h << ")";
          }
        }
      }
      if (w->phase == Wander::Phase::Flying) {
        if (!Inside(at, view, fifth)) {
          ++bad;
          ADD_FAILURE() << "a butterfly flies at (" << at.x << ", " << at.y << "), beyond a fifth of the view";
        }
        framesSeen += Inside(at, view) ? 1 : 0;
      }
    }
  }
  EXPECT_GE(legs, 8) << "both butterflies flew several legs";
  EXPECT_GT(framesSeen, 600) << "the butterflies were on the screen for a while";
  EXPECT_TRUE(Near(cam->transform().Position().XY(), camAt)) << "nobody scrolled the garden";
}

INSTANTIATE_TEST_SUITE_P(Windows, ButterflyAreaWindowTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<WindowCase>& p) { return std::string(p.param.name); });

TEST_F(ButterflyAreaSceneTest, AtNineBySixteenTheAreaIsTheTopLeftCornerMirroredThroughTheOrigin) {
  OpenIn({540, 960});
  if (HasFatalFailure()) return;
  // The camera shows 10 units high and 5.625 across around the origin: the screen's top-left
  // corner is the world point (-2.8125, 5), and its mirror through the origin (2.8125, -5).
  EXPECT_TRUE(Near(TopLeft(), {-2.8125f, 5.0f}, 1e-5f));
  EXPECT_TRUE(Near(BottomRight(), {2.8125f, -5.0f}, 1e-5f));
}

TEST_F(ButterflyAreaSceneTest, AResizedWindowMovesTheAreaWithItsViewButScrollingDoesNot) {
  OpenIn({540, 960});
  if (HasFatalFailure()) return;
  // A tall phone keeps the first row over the footer and shows 12.49 units of height, the extra
  // above: the area goes from -5 up to 7.49.
  Resize({412, 915});
  const float high = 5.625f * 915.0f / 412.0f;
  EXPECT_TRUE(Near(TopLeft(), {-2.8125f, -5.0f + high}));
  EXPECT_TRUE(Near(BottomRight(), {2.8125f, -5.0f}));
  // A landscape window: 10 units high around the origin, 17.78 across.
  Resize({1920, 1080});
  const float half = 5.0f * 1920.0f / 1080.0f;
  EXPECT_TRUE(Near(TopLeft(), {-half, 5.0f}));
  EXPECT_TRUE(Near(BottomRight(), {half, -5.0f}));

  // The garden scrolled up three units, then the window turned back to 9:16: the area is the
  // first screen's, as when the garden opened.
  auto* border = scene->Find("Border")->GetComponent<Border>();
  ASSERT_NE(border, nullptr);
  cam->transform().SetPosition({0.0f, 3.0f, -10.0f});
  host.Resize({540, 960});
  border->PlaceMarkers();
  EXPECT_TRUE(Near(TopLeft(), {-2.8125f, 5.0f}));
  EXPECT_TRUE(Near(BottomRight(), {2.8125f, -5.0f}));
}

}  // namespace
}  // namespace verdant
