#include <gtest/gtest.h>

#include "engine/ui/GridLayout.h"
#include "engine/ui/UiFixture.h"

namespace verdant {
namespace {

void ExpectRect(Rect actual, Rect expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.w, expected.w, 1e-3f);
  EXPECT_NEAR(actual.h, expected.h, 1e-3f);
}

struct WindowCase {
  Vec2 window;
  float scale;
  Vec2 offset;  // letterbox: where the reference canvas's top-left lands
};

class LayoutAtWindow : public UiFixture, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(LayoutAtWindow, AnchorsPivotAndSizeMapThroughTheLetterboxedScale) {
  const WindowCase w = GetParam();
  SetWindow(w.window);
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), w.scale);
  ExpectRect(canvas->ScreenArea(), {w.offset.x, w.offset.y, 1080 * w.scale, 1920 * w.scale});

  // Point-anchored at the centre, moved right and up.
  RectTransform* centred = UIFactory::CreateRect(Root(), "centred");
  centred->Place({0.5f, 0.5f}, {100, 50}, {200, 100});
  // Anchored at the top-left corner by its own top-left corner, with a child inset by 10.
  RectTransform* corner = UIFactory::CreateRect(Root(), "corner");
  corner->Place({0.0f, 1.0f}, {20, -30}, {300, 80}, {0.0f, 1.0f});
  RectTransform* inset = UIFactory::CreateRect(corner->gameObject(), "inset");
  inset->Stretch(10);
  // Stretched across the bottom fifth, 40 in from the sides.
  RectTransform* band = UIFactory::CreateRect(Root(), "band");
  band->SetAnchors({0.0f, 0.0f}, {1.0f, 0.2f});
  band->sizeDelta = {-80, 0};
  canvas->Layout();

  auto toScreen = [&](Rect ref) {  // reference rect (y up) to screen rect (y down)
    return Rect{w.offset.x + ref.x * w.scale, w.offset.y + (1920 - ref.y - ref.h) * w.scale, ref.w * w.scale,
                ref.h * w.scale};
  };
  ExpectRect(centred->ScreenRect(), toScreen({540, 960, 200, 100}));
  ExpectRect(corner->ScreenRect(), toScreen({20, 1810, 300, 80}));
  ExpectRect(inset->ScreenRect(), toScreen({30, 1820, 280, 60}));
  ExpectRect(band->ScreenRect(), toScreen({40, 0, 1000, 384}));
  EXPECT_EQ(inset->Size(), (Vec2{280, 60}));

  // Hit tests use the same numbers; the letterbox bars are outside every element.
  const Rect s = centred->ScreenRect();
  EXPECT_TRUE(centred->ContainsScreenPoint({s.x + 1, s.y + 1}));
  EXPECT_FALSE(centred->ContainsScreenPoint({s.x - 1, s.y + 1}));
  EXPECT_EQ(canvas->ScreenToCanvas(canvas->CanvasToScreen({123, 456})).x, 123);
}

INSTANTIATE_TEST_SUITE_P(Windows, LayoutAtWindow,
                         ::testing::Values(WindowCase{{540, 960}, 0.5f, {0, 0}},
                                           // Landscape desktop: height-bound, bars left and right.
                                           WindowCase{{1920, 1080}, 0.5625f, {656.25f, 0}}));

TEST_F(UiFixture, ScaleAndRotationTurnAboutThePivotAndReachChildren) {
  RectTransform* panel = UIFactory::CreateRect(Root(), "panel");
  panel->Place({0.5f, 0.5f}, {0, 0}, {200, 100});
  RectTransform* child = UIFactory::CreateRect(panel->gameObject(), "child");
  child->Place({1.0f, 0.5f}, {0, 0}, {20, 20});  // centred on the panel's right edge
  panel->transform().SetLocalScale({2, 2});
  canvas->Layout();
  // 540x960: scale 0.5. The panel doubles about its centre (270, 480).
  ExpectRect(panel->ScreenRect(), {170, 430, 200, 100});
  ExpectRect(child->ScreenRect(), {360, 470, 20, 20});

  panel->transform().SetLocalScale({1, 1});
  panel->transform().SetLocalRotation(90);  // counter-clockwise: the right edge goes up
  canvas->Layout();
  ExpectRect(child->ScreenRect(), {265, 425, 10, 10});
  EXPECT_TRUE(panel->ContainsScreenPoint({270, 440}));   // inside the turned rect
  EXPECT_FALSE(panel->ContainsScreenPoint({320, 480}));  // was inside before the turn
}

TEST_F(UiFixture, GridPlacesActiveChildrenRowByRowAndFitsItsHeight) {
  RectTransform* list = UIFactory::CreateRect(Root(), "list");
  list->SetAnchors({0, 1}, {1, 1});
  list->pivot = {0.5f, 1.0f};
  list->sizeDelta = {0, 0};
  auto* grid = list->gameObject().AddComponent<GridLayout>();
  grid->cellSize = {200, 100};
  grid->spacing = {10, 20};
  grid->columns = 3;
  grid->paddingLeft = 5;
  grid->paddingTop = 7;
  grid->paddingBottom = 3;
  grid->fitHeight = true;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(UIFactory::CreateRect(list->gameObject(), "cell"));
  cells[1]->gameObject().SetActive(false);  // skipped: the rest close up
  canvas->Layout();

  EXPECT_FLOAT_EQ(list->sizeDelta.y, 7 + 100 + 20 + 100 + 3);
  // Reference rects (y up from the bottom): the list's top is the canvas top, 1920.
  const float top = 1920 - 7;
  auto cellRect = [&](int col, int row) {
    return Rect{5 + col * 210.0f, top - row * 120.0f - 100, 200, 100};
  };
  auto refOf = [&](RectTransform* rt) {
    const Rect s = rt->ScreenRect();
    return Rect{s.x * 2, 1920 - (s.y + s.h) * 2, s.w * 2, s.h * 2};
  };
  ExpectRect(refOf(cells[0]), cellRect(0, 0));
  ExpectRect(refOf(cells[2]), cellRect(1, 0));
  ExpectRect(refOf(cells[3]), cellRect(2, 0));
  ExpectRect(refOf(cells[4]), cellRect(0, 1));
}

}  // namespace
}  // namespace verdant

namespace verdant {
namespace {

TEST_F(UiFixture, AWorldSpaceCanvasStandsInTheWorldAndDrawsWithIt) {
  // Camera at the origin, 5 units half-height: 96 pixels per unit at 540 x 960.
  SceneObject* holder = scene->CreateObject("profit");
  holder->transform().SetLocalPosition({1, 2, 0});
  holder->transform().SetLocalScale({0.01f, 0.01f});  // one canvas unit = 0.01 world units
  auto* rt = holder->AddComponent<RectTransform>();
  rt->sizeDelta = {200, 100};
  auto* world = holder->AddComponent<Canvas>();
  world->renderMode = CanvasRenderMode::WorldSpace;
  RichText* label = UIFactory::CreateText(*holder, "gold", "<sprite=1>15", 50);
  EXPECT_EQ(world->DrawLayer(), 0) << "among the world's sprites, under the screen interface";
  Draw();
  // 2 x 1 world units centred on (1, 2): screen x 270..462, y 240..336.
  ExpectRect(rt->ScreenRect(), {270, 240, 192, 96});
  const NullRenderer& r = host.renderer();
  ASSERT_EQ(r.textRuns.size(), 1u);
  EXPECT_EQ(r.textRuns[0].text, "15");
  EXPECT_FLOAT_EQ(r.textRuns[0].pixelSize, 48);
  EXPECT_FLOAT_EQ(r.textRuns[0].position.x, 270 + 48);  // after a 50-unit icon
  EXPECT_FLOAT_EQ(r.textRuns[0].position.y, 240);
  // It follows its object through the world.
  holder->transform().SetLocalPosition({0, 0, 0});
  Draw();
  EXPECT_FLOAT_EQ(r.textRuns[0].position.y, 432);
  EXPECT_EQ(label->LayoutCount(), 1u) << "moving is not re-laying out";
}

}  // namespace
}  // namespace verdant
