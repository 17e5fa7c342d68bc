/*
 * Drives a scrolling list and a slider with queued pointer and wheel input, then checks positions,
 * speed, clicks and drawn sprites. At 540 x 960 one screen pixel is two reference pixels, and
 * screen y grows downwards while reference y grows upwards, so an upward finger move scrolls the
 * list forward. Down, Move and Up each run one frame, which makes the length of a move the
 * finger's speed as the list sees it.
 */
#include <gtest/gtest.h>

#include "engine/ui/GridLayout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFixture.h"

namespace verdant {
namespace {

// A 600 x 400 viewport in the canvas's centre (screen x 120..420, y 380..580 at 540 x 960) over
// ten rows of 100, so the list scrolls 600 reference pixels.
struct ListFixture : UiFixture {
  ScrollView* list = nullptr;
  std::vector<Button*> rows;
  std::vector<int> clicks = std::vector<int>(10, 0);

  void SetUp() override {
    UiFixture::SetUp();
    Image* viewport = UIFactory::CreateImage(Root(), "viewport", {}, Color(1, 1, 1, 0));
    PlaceAt(viewport, {540, 960}, {600, 400});
    list = viewport->gameObject().AddComponent<ScrollView>();
    RectTransform* content = UIFactory::CreateRect(viewport->gameObject(), "content");
    auto* grid = content->gameObject().AddComponent<GridLayout>();
    grid->cellSize = {600, 100};
    // The content grows with its cells: 10 rows of 100 make 1000, and less the viewport's 400 that
    // leaves the 600 of MaxScroll.
    grid->fitHeight = true;
    list->SetContent(content);
    for (int i = 0; i < 10; ++i) {
      Button* b = UIFactory::CreateButton(content->gameObject(), "row", "row");
      b->OnClick.Add(DelegateKey::Tagged(this, static_cast<uintptr_t>(i)),
                     [this, i] { ++clicks[static_cast<size_t>(i)]; });
      rows.push_back(b);
    }
    host.Frame();
    Draw();  // as every displayed frame is: the layout the list measures itself by
  }
  int TotalClicks() const {
    int n = 0;
    for (int c : clicks) n += c;
    return n;
  }
  // Drags from `from` in `steps` moves of `step` screen pixels, one per frame, then releases.
  void Drag(Vec2 from, Vec2 step, int steps) {
    Down(from);
    Vec2 p = from;
    for (int i = 0; i < steps; ++i) {
      p = p + step;
      Move(p);
    }
    // Released at the last point moved to, so the release adds no movement of its own and the
    // speed left over is that of the moves.
    Up(p);
  }
};

TEST_F(ListFixture, DragFollowsTheFingerAndClampsToTheContent) {
  EXPECT_FLOAT_EQ(list->MaxScroll(), 600);
  Down({270, 500});
  Move({270, 450});  // 50 screen px up = 100 reference px
  EXPECT_TRUE(list->IsDragging());
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 100);
  Move({270, -2000});
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 600) << "no further than the last row";
  Move({270, 3000});
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 0) << "no further than the first row";
  Up({270, 3000});
  EXPECT_EQ(TotalClicks(), 0);
}

TEST_F(ListFixture, AReleasedDragCoastsAndSlowsToAStopOnRealTime) {
  Drag({270, 560}, {0, -6}, 8);
  const float atRelease = list->ScrollPosition();
  EXPECT_GT(list->Velocity(), 0.0f);
  host.engine().GetTime().timeScale = 0.0f;  // lists keep working while the game is paused
  float last = atRelease;
  float lastSpeed = list->Velocity();
  for (int i = 0; i < 30; ++i) {
    host.Frame();
    EXPECT_GE(list->ScrollPosition(), last);
    EXPECT_LE(list->Velocity(), lastSpeed);
    last = list->ScrollPosition();
    lastSpeed = list->Velocity();
  }
  EXPECT_GT(last, atRelease + 50) << "kept moving after the finger left";
  host.RunFor(5);
  EXPECT_EQ(list->Velocity(), 0.0f);
  const float rest = list->ScrollPosition();
  // Coming to rest short of 600 shows the list slowed down by itself; a stop at the end would
  // prove nothing about slowing.
  EXPECT_LT(rest, 600);
  host.Frames(10);
  EXPECT_EQ(list->ScrollPosition(), rest);
}

TEST_F(ListFixture, AFlickStopsDeadAtTheEnd) {
  // The finger covers 4 x 40 = 160 screen pixels, at most 320 reference pixels, so the rest of the
  // 600 has to come from coasting into the end.
  Drag({270, 570}, {0, -40}, 4);
  host.RunFor(3);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 600);
  EXPECT_EQ(list->Velocity(), 0.0f);
}

TEST_F(ListFixture, ADragCancelsTheRowPressUnderItWhileATapClicksTheRow) {
  const Vec2 row0{270, 405};  // first row's centre: reference y 1160 - 50
  Drag(row0, {0, -15}, 2);
  EXPECT_EQ(TotalClicks(), 0);
  EXPECT_GT(list->ScrollPosition(), 0.0f);
  // Back to the top, or the tap would miss row 0: with 60 pixels scrolled, the point 50 below the
  // viewport's top would lie 110 down the content, in row 1.
  list->SetScrollPosition(0);
  Down(row0);
  Move(row0 + Vec2{0, -4});  // within the threshold: still a tap
  Up(row0 + Vec2{0, -4});
  EXPECT_EQ(clicks[0], 1);
  EXPECT_EQ(TotalClicks(), 1);
}

TEST_F(ListFixture, RowsOutsideTheViewportAreClippedFromDrawingAndPresses) {
  Draw();
  const NullRenderer& r = host.renderer();
  ASSERT_EQ(r.clipsPushed.size(), 1u);
  EXPECT_EQ(r.clipsPushed[0], (Rect{120, 380, 300, 200}));
  int drawn = 0;
  for (const auto& s : r.sprites) drawn += s.sprite == "row";
  EXPECT_EQ(drawn, 4);
  Tap({270, 630});  // where row 5 lies, below the viewport
  EXPECT_EQ(TotalClicks(), 0);
  EXPECT_FALSE(Events().IsPointerOverUI());
}

TEST_F(ListFixture, TheWheelStepsTheListUnderThePointer) {
  // QueueScroll carries no position, so the pointer has to be over the list first.
  Move({270, 480});
  host.input().QueueScroll(2);
  host.Frame();
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 120);
  // A scroll of 2 gave 120, so 5 back would reach 120 - 300 = -180; the position stops at 0.
  host.input().QueueScroll(-5);
  host.Frame();
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 0);
  Move({20, 20});  // not over the list
  host.input().QueueScroll(2);
  host.Frame();
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 0);
}

TEST_F(UiFixture, SliderFollowsPressAndDragAndReportsChanges) {
  Image* track = UIFactory::CreateImage(Root(), "volume", "ui/track");
  PlaceAt(track, {540, 960}, {400, 40});  // screen x 170..370
  auto* slider = track->gameObject().AddComponent<Slider>();
  Image* fill = UIFactory::CreateImage(track->gameObject(), "fill", "ui/fill");
  fill->raycastTarget = false;
  slider->fillRect = fill->gameObject().GetComponent<RectTransform>();
  std::vector<float> seen;
  slider->OnValueChanged.Add(DelegateKey::Tagged(this, 1), [&](float v) { seen.push_back(v); });
  slider->SetValueWithoutNotify(0.2f);
  EXPECT_TRUE(seen.empty());

  Down({220, 480});
  // (220 - 170) / 200 = 0.25 along the track; 320 gives 0.75, and 900 is past the right end and
  // held at 1.
  EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
  Move({320, 480});
  EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
  Move({900, 480});
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
  Up({900, 480});
  // Three values for four events: the release, at an unchanged value, reports nothing.
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.75f, 1.0f}));
  canvas->Layout();
  EXPECT_FLOAT_EQ(fill->gameObject().GetComponent<RectTransform>()->ScreenRect().w, 200);

  slider->interactable = false;
  Tap({220, 480});
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
}

}  // namespace
}  // namespace verdant
