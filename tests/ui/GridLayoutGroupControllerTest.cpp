#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "../garden/MainSceneFixture.h"
#include "plants/PlantInventorySlotUI.h"
#include "plants/PlantInventoryUI.h"
#include "platform/headless/HeadlessHost.h"
#include "ui/GridLayoutGroupController.h"

namespace verdant {
namespace {

// A page `pageWidth` reference pixels wide holding the grid's content: 1000 tall, pivoted at its
// bottom or its top, with twenty cells in a four-column grid of 170-pixel cells as laid out.
struct GridSizing {
  HeadlessHost host;
  RectTransform* content = nullptr;
  GridLayout* grid = nullptr;
  GridLayoutGroupController* controller = nullptr;

  GridSizing(float pageWidth, float pivotY) {
    host.engine().LoadScene("grid", [&](Scene& s) {
      s.CreateObject("camera")->AddComponent<Camera>();
      Canvas* canvas = UIFactory::CreateCanvas(s);
      RectTransform* page = UIFactory::CreateRect(canvas->gameObject(), "Page");
      page->Place({0.5f, 0.5f}, {0, 0}, {pageWidth, 1400});
      content = UIFactory::CreateRect(page->gameObject(), "Content");
      content->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
      content->pivot = {0.5f, pivotY};
      content->sizeDelta = {0, 1000};
      content->SetAnchoredPosition({0, 100});
      grid = content->gameObject().AddComponent<GridLayout>();
      grid->columns = 4;
      grid->cellSize = {170, 170};
      for (int i = 0; i < 20; ++i) UIFactory::CreateRect(content->gameObject(), "Cell");
      controller = content->gameObject().AddComponent<GridLayoutGroupController>();
      controller->contentRT = content;
    });
    host.Frame();
  }
  // The content's height (its anchors do not span vertically) and its top edge.
  float Height() const { return content->sizeDelta.y; }
  float Top() const { return content->AnchoredPosition().y + (1.0f - content->pivot.y) * Height(); }
};

struct SizingCase {
  std::string name;
  float width;
  float cell;    // expected cell side
  float height;  // expected content height
};

TEST(GridLayoutGroupControllerTest, CellsAreAQuarterOfTheWidthLessItsGapsAndTheContentFiveRowsTall) {
  const std::vector<SizingCase> cases = {
      {"page", 860.0f, 177.5f, 1007.5f},
      {"full reference width", 1080.0f, 232.5f, 1282.5f},
      {"half", 550.0f, 100.0f, 620.0f},
      {"barely room for a cell", 151.0f, 0.25f, 121.25f},
  };
  for (const SizingCase& c : cases) {
    SCOPED_TRACE(c.name);
    GridSizing g(c.width, 0.0f);  // pivoted at its bottom: the move by h - H keeps its top
    EXPECT_FLOAT_EQ(g.grid->cellSize.x, c.cell);
    EXPECT_FLOAT_EQ(g.grid->cellSize.y, c.cell);
    EXPECT_FLOAT_EQ(g.Height(), c.height);
    // Moved by h - H = 1000 - H: the top edge stays at 100 + 1000.
    EXPECT_FLOAT_EQ(g.content->AnchoredPosition().y, 100.0f + 1000.0f - c.height);
    EXPECT_FLOAT_EQ(g.Top(), 1100.0f);
    EXPECT_FLOAT_EQ(g.content->AnchoredPosition().x, 0.0f);
  }
}

TEST(GridLayoutGroupControllerTest, ContentPinnedAtItsTopKeepsItsPlace) {
  GridSizing g(860.0f, 1.0f);  // as a scroll view's content is
  EXPECT_FLOAT_EQ(g.Height(), 1007.5f);
  EXPECT_FLOAT_EQ(g.content->AnchoredPosition().y, 100.0f);
}

// A screen narrower than the layout expects: no room for a cell. The grid stays as laid out
// rather than getting cells of no or negative size and content turned inside out.
TEST(GridLayoutGroupControllerTest, AWidthWithNoRoomForACellLeavesTheGridAsItWas) {
  for (float width : {150.0f, 100.0f, 0.0f}) {
    SCOPED_TRACE(width);
    GridSizing g(width, 0.0f);
    g.host.Frame();
    EXPECT_FLOAT_EQ(g.grid->cellSize.x, 170.0f);
    EXPECT_FLOAT_EQ(g.grid->cellSize.y, 170.0f);
    EXPECT_FLOAT_EQ(g.Height(), 1000.0f);
    EXPECT_FLOAT_EQ(g.content->AnchoredPosition().y, 100.0f);
    EXPECT_FALSE(g.controller->Resize());
  }
}

TEST(GridLayoutGroupControllerTest, WithoutContentOnlyTheCellsAreSized) {
  GridSizing g(860.0f, 0.0f);
  g.controller->contentRT = nullptr;
  g.grid->cellSize = {170, 170};
  ASSERT_TRUE(g.controller->Resize());  // its own rectangle is the content's
  EXPECT_FLOAT_EQ(g.grid->cellSize.x, 177.5f);
  EXPECT_FLOAT_EQ(g.content->sizeDelta.y, 1007.5f);  // unchanged since the first sizing
}

// The stored-plants page in the game, at window sizes from a small phone to a desktop: four
// slots a row fill the page's width, and all twenty lie inside the page.
using StoredPlantsPage = MainSceneFixture;

TEST_F(StoredPlantsPage, SlotsFillThePageAtEveryWindowSize) {
  auto* storedPlants = scene->FindComponent<PlantInventoryUI>();
  ASSERT_NE(storedPlants, nullptr);
  ASSERT_EQ(storedPlants->slots.size(), 20u);
  auto* controller = scene->FindComponent<GridLayoutGroupController>();
  ASSERT_NE(controller, nullptr);
  auto* grid = controller->gameObject().GetComponent<GridLayout>();
  const auto* slotsRect = controller->contentRT;
  ASSERT_NE(slotsRect, nullptr);
  SceneObject* page = slotsRect->gameObject().Parent()->Parent();
  ASSERT_NE(page, nullptr);
  for (Vec2 window : {Vec2{540, 960}, Vec2{360, 640}, Vec2{412, 915}, Vec2{768, 1024}, Vec2{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y));
    host.engine().SetScreenSize(window);
    host.Frame();  // the controller sees the new window
    const float w = slotsRect->Size().x;
    EXPECT_GT(w, GridLayoutGroupController::GAPS);
    EXPECT_FLOAT_EQ(grid->cellSize.x * 4.0f + GridLayoutGroupController::GAPS, w);
    EXPECT_FLOAT_EQ(slotsRect->sizeDelta.y, grid->cellSize.y * 5.0f + GridLayoutGroupController::ROW_GAPS);
    host.Render();  // laid out with the new cells
    const Rect pageRect = page->GetComponent<RectTransform>()->ScreenRect();
    for (PlantInventorySlotUI* slot : storedPlants->slots) {
      const Rect r = slot->gameObject().GetComponent<RectTransform>()->ScreenRect();
      EXPECT_GT(r.w, 0.0f);
      EXPECT_NEAR(r.w, r.h, 0.01f);
      EXPECT_GE(r.x, pageRect.x - 0.01f);
      EXPECT_LE(r.x + r.w, pageRect.x + pageRect.w + 0.01f);
      EXPECT_GE(r.y, pageRect.y - 0.01f);
      EXPECT_LE(r.y + r.h, pageRect.y + pageRect.h + 0.01f);
    }
  }
}

}  // namespace
}  // namespace verdant
