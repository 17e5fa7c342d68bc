#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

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
  const char* name;
  Vec2 window;
  float scale;            // screen pixels per reference pixel: the 1080x1920 reference just fits
  Vec2 canvasSize;        // the whole window in reference pixels
  ScreenInsets insets{};  // a phone's notch and system bars, screen pixels
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class LayoutAtWindow : public UiFixture, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(LayoutAtWindow, AnchorsPinToTheWindowsRealEdgesAtTheFittedScale) {
  const WindowCase w = GetParam();
  SetWindow(w.window);
  host.engine().SetSafeInsets(w.insets);
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), w.scale);
  EXPECT_NEAR(canvas->CanvasSize().x, w.canvasSize.x, 1e-2f);
  EXPECT_NEAR(canvas->CanvasSize().y, w.canvasSize.y, 1e-2f);
  // The window less its insets: what the interface keeps to (the whole window without them).
  const ScreenInsets in = w.insets;
  const Rect safe{in.left, in.top, w.window.x - in.left - in.right, w.window.y - in.top - in.bottom};
  ExpectRect(canvas->SafeArea(), safe);
  // A reference-sized area stays centred in it, and whole: panels placed in it fit every window.
  const Rect ref = canvas->ReferenceArea();
  ExpectRect(ref, {safe.x + (safe.w - 1080 * w.scale) / 2, safe.y + (safe.h - 1920 * w.scale) / 2, 1080 * w.scale,
                   1920 * w.scale});
  EXPECT_GE(ref.x, safe.x - 1e-3f);
  EXPECT_GE(ref.y, safe.y - 1e-3f);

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
  // Pinned to the bottom-right corner by its own bottom-right corner.
  RectTransform* foot = UIFactory::CreateRect(Root(), "foot");
  foot->Place({1.0f, 0.0f}, {0, 0}, {120, 60}, {1.0f, 0.0f});
  // A dimmer filling the root, and one inside a layer that fills it beside that layer's panel.
  RectTransform* dimmer = UIFactory::CreateRect(Root(), "dimmer");
  RectTransform* layer = UIFactory::CreateRect(Root(), "layer");
  RectTransform* layerDimmer = UIFactory::CreateRect(layer->gameObject(), "layerDimmer");
  RectTransform* layerPanel = UIFactory::CreateRect(layer->gameObject(), "layerPanel");
  layerPanel->Place({0.0f, 1.0f}, {0, 0}, {100, 100}, {0.0f, 1.0f});
  canvas->Layout();

  const float k = w.scale;
  const Vec2 win = w.window;
  const float l = safe.x, t = safe.y, sw = safe.w, sh = safe.h;
  // The corners sit on the safe area's corners (the window's real ones), whatever its shape.
  ExpectRect(corner->ScreenRect(), {l + 20 * k, t + 30 * k, 300 * k, 80 * k});
  ExpectRect(inset->ScreenRect(), {l + 30 * k, t + 40 * k, 280 * k, 60 * k});
  ExpectRect(foot->ScreenRect(), {l + sw - 120 * k, t + sh - 60 * k, 120 * k, 60 * k});
  // Centred stays centred; the band spans the safe width and its bottom fifth.
  ExpectRect(centred->ScreenRect(), {l + sw / 2, t + sh / 2 - 100 * k, 200 * k, 100 * k});
  ExpectRect(band->ScreenRect(), {l + 40 * k, t + sh * 0.8f, sw - 80 * k, sh * 0.2f});
  EXPECT_EQ(inset->Size(), (Vec2{280, 60}));
  // Dimmers cover the whole window, under the notch too; what holds a panel keeps to the safe area.
  ExpectRect(dimmer->ScreenRect(), {0, 0, win.x, win.y});
  ExpectRect(layerDimmer->ScreenRect(), {0, 0, win.x, win.y});
  ExpectRect(layer->ScreenRect(), safe);
  ExpectRect(layerPanel->ScreenRect(), {l, t, 100 * k, 100 * k});

  // Hit tests use the same numbers.
  const Rect s = centred->ScreenRect();
  EXPECT_TRUE(centred->ContainsScreenPoint({s.x + 1, s.y + 1}));
  EXPECT_FALSE(centred->ContainsScreenPoint({s.x - 1, s.y + 1}));
  const Rect f = foot->ScreenRect();
  EXPECT_TRUE(foot->ContainsScreenPoint({l + sw - 1, t + sh - 1}));
  EXPECT_FALSE(foot->ContainsScreenPoint({f.x - 1, t + sh - 1}));
  EXPECT_NEAR(canvas->ScreenToCanvas(canvas->CanvasToScreen({123, 456})).x, 123, 1e-3f);
  EXPECT_NEAR(canvas->CanvasToScreen({0, 0}).y, win.y, 1e-3f) << "canvas y runs up from the window's bottom";
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LayoutAtWindow,
    ::testing::Values(WindowCase{"540x960", {540, 960}, 0.5f, {1080, 1920}},
                      // A tall phone: width-bound, the canvas grows taller.
                      WindowCase{"360x780", {360, 780}, 1.0f / 3.0f, {1080, 2340}},
                      // A tablet: height-bound, the canvas grows wider.
                      WindowCase{"768x1024", {768, 1024}, 1024.0f / 1920.0f, {1440, 1920}},
                      // Landscape desktop: height-bound.
                      WindowCase{"1920x1080", {1920, 1080}, 0.5625f, {3413.333f, 1920}},
                      // A phone with a notch above and a gesture bar below:
                      // the bars keep clear of both, the world fills it all.
                      WindowCase{"1080x2400notch", {1080, 2400}, 1.0f, {1080, 2400}, {120, 0, 60, 0}},
                      // The same phone on its side: the notch is on the left.
                      WindowCase{"2400x1080notch", {2400, 1080}, 0.5625f, {4266.667f, 1920}, {0, 30, 0, 120}}),
    [](const ::testing::TestParamInfo<WindowCase>& p) { return std::string(p.param.name); });

// Insets that leave no room, or that are not numbers, are set aside: the whole window serves.
TEST_F(UiFixture, InsetsThatLeaveNoRoomAreSetAside) {
  SetWindow({540, 960});
  const float nan = std::nanf("");
  for (const ScreenInsets in :
       {ScreenInsets{500, 0, 500, 0}, ScreenInsets{0, 300, 0, 300}, ScreenInsets{nan, -5, nan, -5}}) {
    host.engine().SetSafeInsets(in);
    EXPECT_EQ(canvas->SafeArea(), (Rect{0, 0, 540, 960}));
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
  }
}

// A window of no size (minimised) keeps a usable layout: nothing divides by zero.
TEST_F(UiFixture, AWindowOfNoSizeKeepsTheReferenceLayout) {
  SetWindow({0, 0});
  EXPECT_EQ(canvas->CanvasSize(), (Vec2{1080, 1920}));
  RectTransform* centred = UIFactory::CreateRect(Root(), "centred");
  centred->Place({0.5f, 0.5f}, {0, 0}, {200, 100});
  canvas->Layout();
  const Rect r = centred->ScreenRect();
  EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h));
}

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
  auto cellRect = [&](int col, int row) { return Rect{5 + col * 210.0f, top - row * 120.0f - 100, 200, 100}; };
  auto refOf = [&](RectTransform* rt) {
    const Rect s = rt->ScreenRect();
    return Rect{s.x * 2, 1920 - (s.y + s.h) * 2, s.w * 2, s.h * 2};
  };
  ExpectRect(refOf(cells[0]), cellRect(0, 0));
  ExpectRect(refOf(cells[2]), cellRect(1, 0));
  ExpectRect(refOf(cells[3]), cellRect(2, 0));
  ExpectRect(refOf(cells[4]), cellRect(0, 1));
}

// A closed panel (transparent, letting taps through) is neither drawn nor laid out on every
// pass, but whatever asks where its insides are gets the answer an open panel would give:
// elements made while it was closed, grid cells arranged after the panel was resized.
TEST_F(UiFixture, AHiddenPanelIsLaidOutWhenAskedWhereItsInsidesAre) {
  RectTransform* panel = UIFactory::CreateRect(Root(), "panel");
  panel->Place({0.5f, 0.5f}, {0, 0}, {600, 800});
  auto* group = panel->gameObject().AddComponent<CanvasGroup>();
  group->alpha = 0.0f;
  group->blocksRaycasts = false;
  RectTransform* list = UIFactory::CreateRect(panel->gameObject(), "list");
  list->SetAnchors({0, 1}, {1, 1});
  list->pivot = {0.5f, 1.0f};
  list->sizeDelta = {0, 0};
  auto* grid = list->gameObject().AddComponent<GridLayout>();
  grid->cellSize = {200, 100};
  grid->columns = 2;
  grid->centerHorizontally = true;
  grid->fitHeight = true;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 3; ++i) {
    cells.push_back(UIFactory::CreateRect(list->gameObject(), "cell"));
    UIFactory::CreateImage(cells.back()->gameObject(), "cell", "ui/panel");
  }
  canvas->Layout();
  host.Render();
  EXPECT_TRUE(host.renderer().sprites.empty()) << "nothing of a closed panel is drawn";
  panel->sizeDelta = {800, 900};  // resized while closed
  canvas->Layout();
  std::vector<Rect> closed;
  for (RectTransform* c : cells) closed.push_back(c->ScreenRect());
  const Vec3 lastCell = cells[2]->transform().LocalPosition();

  group->alpha = 1.0f;
  canvas->Layout();
  for (size_t i = 0; i < cells.size(); ++i) ExpectRect(closed[i], cells[i]->ScreenRect());
  EXPECT_EQ(lastCell.x, cells[2]->transform().LocalPosition().x);
  EXPECT_EQ(lastCell.y, cells[2]->transform().LocalPosition().y);
  host.Render();
  EXPECT_EQ(host.renderer().sprites.size(), 3u) << "the open panel draws its cells";
  // The cells sit in two centred columns across the 800-wide panel (scale 0.5 at 540x960).
  EXPECT_FLOAT_EQ(cells[0]->ScreenRect().x, 270.0f - 100.0f);
  EXPECT_FLOAT_EQ(cells[1]->ScreenRect().x, 270.0f);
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
