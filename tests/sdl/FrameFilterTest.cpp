/*
 * Checks that a filter set in front of a renderer passes a frame on only when what it shows has
 * changed. One Scene value issues the same calls each time it is drawn, so a test changes a field,
 * draws again and reads what the NullRenderer behind the filter recorded. The first draw in each
 * test gets through and becomes the frame that the next one is compared with.
 */
#include "platform/sdl/FrameFilter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/headless/NullRenderer.h"

namespace verdant {
namespace {

// A frame of a few draws that a test can vary: a label, a picture, a clipped bar, a framed
// panel.
struct Scene {
  std::string label = "Gold 10";
  Vec2 picture{100.0f, 100.0f};
  float barFill = 0.5f;
  Color tint = Color::White();
  // Centred at x = -300 and 40 wide, it spans -320 to -280; widened to 44 it still ends at -278,
  // left of the screen's edge at 0.
  Vec2 outside{-300.0f, 500.0f};  // a picture wholly off screen
  float outsideWidth = 40.0f;
  SliceInsets panelBorder{0.25f, 0.25f, 0.25f, 0.25f};
  SliceInsets panelCorners{24.0f, 24.0f, 24.0f, 24.0f};

  // The order of the draws matters, because the first test finds the recorded sprites by index:
  // sky 0, plant 1, bar 2, panel 3.
  void Draw(Renderer& r) const {
    r.BeginFrame(Color::FromHex(0x9AD6FF));
    SpriteDraw sky;
    sky.sprite = "bg/sky";
    sky.center = {270.0f, 480.0f};
    sky.size = {540.0f, 960.0f};
    r.DrawSprite(sky);
    SpriteDraw p;
    p.sprite = "plant/3/2";
    p.center = picture;
    p.size = {64.0f, 64.0f};
    p.color = tint;
    r.DrawSprite(p);
    SpriteDraw off;
    off.sprite = "fx/trail";
    off.center = outside;
    off.size = {outsideWidth, 60.0f};
    r.DrawSprite(off);
    // The clip is the bar's own rectangle: centre (110, 30) and size 200 by 40 give 10 to 210
    // across and 10 to 50 down.
    r.PushClip({10.0f, 10.0f, 200.0f, 40.0f});
    SpriteDraw bar;
    bar.sprite = "ui/bar";
    bar.center = {110.0f, 30.0f};
    bar.size = {200.0f, 40.0f};
    bar.fill = FillMethod::Horizontal;
    bar.fillAmount = barFill;
    r.DrawSprite(bar);
    r.PopClip();
    TextDraw t;
    t.text = label;
    t.position = {20.0f, 80.0f};
    t.pixelSize = 24.0f;
    r.DrawText(t);
    SpriteDraw panel;
    panel.sprite = "ui/panel";
    panel.center = {270.0f, 600.0f};
    panel.size = {400.0f, 200.0f};
    panel.sliceBorder = panelBorder;
    panel.sliceSize = panelCorners;
    r.DrawSprite(panel);
    r.DrawRect({0.0f, 900.0f, 540.0f, 60.0f}, Color(0, 0, 0, 0.5f));
    r.EndFrame();
  }
};

struct FrameFilterTest : ::testing::Test {
  NullRenderer inner;
  // Built from inner, so it must be declared after it; members are constructed in this order and
  // destroyed in reverse.
  FrameFilter filter{inner};
  Scene scene;
};

TEST_F(FrameFilterTest, TheFirstFrameIsDrawnAndTheSameFrameAgainIsNot) {
  scene.Draw(filter);
  EXPECT_EQ(inner.frames, 1);
  EXPECT_TRUE(filter.LastFrameDrawn());
  // What reached the real renderer is what was drawn, in order.
  ASSERT_EQ(inner.sprites.size(), 4u) << "the picture wholly off screen is left out";
  EXPECT_EQ(inner.sprites[0].sprite, "bg/sky");
  EXPECT_EQ(inner.sprites[1].sprite, "plant/3/2");
  EXPECT_EQ(inner.sprites[2].sprite, "ui/bar");
  EXPECT_FLOAT_EQ(inner.sprites[2].fillAmount, 0.5f);
  EXPECT_EQ(inner.sprites[3].sprite, "ui/panel");
  EXPECT_EQ(inner.sprites[3].sliceSize, (SliceInsets{24.0f, 24.0f, 24.0f, 24.0f}));
  ASSERT_EQ(inner.texts.size(), 1u);
  EXPECT_EQ(inner.texts[0], "Gold 10");
  ASSERT_EQ(inner.clipsPushed.size(), 1u);
  EXPECT_FLOAT_EQ(inner.clipsPushed[0].w, 200.0f);
  EXPECT_EQ(inner.rects, 1);

  for (int i = 0; i < 5; ++i) scene.Draw(filter);
  EXPECT_EQ(inner.frames, 1);
  EXPECT_FALSE(filter.LastFrameDrawn());
  EXPECT_EQ(filter.FramesSkipped(), 5);
}

TEST_F(FrameFilterTest, AnyChangeThatShowsIsDrawnAndChangesOffScreenAreNot) {
  scene.Draw(filter);
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
    bool drawn;
  };
  // The changes pile up, since the scene is not reset between cases: the label stays "Gold 11"
  // once set. Each case is therefore judged against the case before it, and reordering them can
  // alter what they prove.
  const Case cases[] = {
      {"a label's text", [](Scene& s) { s.label = "Gold 11"; }, true},
      {"a picture moved by a fraction of a pixel", [](Scene& s) { s.picture.x += 0.25f; }, true},
      {"a tint", [](Scene& s) { s.tint = Color(1.0f, 0.5f, 0.5f); }, true},
      {"a bar's fill", [](Scene& s) { s.barFill = 0.75f; }, true},
      {"a panel's corner size", [](Scene& s) { s.panelCorners.top = 30.0f; }, true},
      {"a panel's border fractions", [](Scene& s) { s.panelBorder.right = 0.3f; }, true},
      {"a picture off screen grows", [](Scene& s) { s.outsideWidth = 44.0f; }, false},
      {"a picture off screen moves", [](Scene& s) { s.outside.y = 520.0f; }, false},
      {"the off-screen picture comes into view",
       [](Scene& s) {
         // With the width of 44 left by an earlier case, the picture now spans 18 to 62 across.
         s.outside = {40.0f, 500.0f};
       },
       true},
      {"nothing", [](Scene&) {}, false},
  };
  for (const Case& c : cases) {
    const int before = inner.frames;
    c.change(scene);
    scene.Draw(filter);
    EXPECT_EQ(inner.frames - before, c.drawn ? 1 : 0) << c.what;
    EXPECT_EQ(filter.LastFrameDrawn(), c.drawn) << c.what;
  }
}

TEST_F(FrameFilterTest, ARedrawRequestPassesOneUnchangedFrameOn) {
  scene.Draw(filter);
  // The request is used up by the next frame: the count goes from 1 to 2, then stays there.
  filter.RequestRedraw();
  scene.Draw(filter);
  EXPECT_EQ(inner.frames, 2);
  scene.Draw(filter);
  EXPECT_EQ(inner.frames, 2) << "only the one frame";
}

}  // namespace
}  // namespace verdant
