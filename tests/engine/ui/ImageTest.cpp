/*
 * Builds small trees of images and text, draws them, and compares what the null renderer recorded
 * with hand-worked numbers. Each Draw replaces the recorded lists, so the reference r shows the
 * latest pass after a second Draw.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiFixture.h"

namespace verdant {
namespace {

TEST_F(UiFixture, GroupAlphaMultipliesDownTheTreeOntoEveryGraphic) {
  Image* panel = UIFactory::CreateImage(Root(), "panel", "ui/panel", Color(1, 1, 1, 0.8f));
  panel->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* inner = UIFactory::CreateImage(panel->gameObject(), "inner", "ui/inner");
  inner->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  RichText* text = UIFactory::CreateText(inner->gameObject(), "text", "<color=#FF0000>hi</color>", 20);
  Draw();
  const NullRenderer& r = host.renderer();
  ASSERT_EQ(r.sprites.size(), 2u);
  EXPECT_FLOAT_EQ(r.sprites[0].color.a, 0.4f);   // 0.8 x 0.5
  EXPECT_FLOAT_EQ(r.sprites[1].color.a, 0.25f);  // 1 x 0.5 x 0.5
  ASSERT_EQ(r.textRuns.size(), 1u);
  // The tag supplies the red and the two groups supply the alpha: 0.5 x 0.5 = 0.25.
  EXPECT_EQ(r.textRuns[0].color, Color(1, 0, 0, 0.25f));

  // Ignoring the parent groups cuts the product off at this group, so the text's alpha goes from
  // 0.25 to 1.
  auto* own = text->gameObject().AddComponent<CanvasGroup>();
  own->alpha = 1.0f;
  own->ignoreParentGroups = true;  // an island that keeps its own look
  Draw();
  EXPECT_FLOAT_EQ(r.textRuns[0].color.a, 1.0f);
}

TEST_F(UiFixture, ImagesPassFillTintRotationAndSlicesToTheRenderer) {
  Image* timer = UIFactory::CreateImage(Root(), "timer", "ui/clock", Color::FromHex(0x0C77C8));
  PlaceAt(timer, {540, 960}, {200, 200});
  timer->fillMethod = FillMethod::Radial360;
  timer->SetFillAmount(1.5f);  // clamped
  timer->transform().SetLocalRotation(30);
  Image* panel = UIFactory::CreateImage(Root(), "panel", "ui/rounded");
  PlaceAt(panel, {540, 400}, {600, 300});
  panel->sliceBorder = {0.25f, 0.25f, 0.25f, 0.25f};
  panel->sliceSize = {40, 40, 40, 40};
  Image* bar = UIFactory::CreateImage(Root(), "bar", {}, Color(0, 1, 0));
  PlaceAt(bar, {540, 100}, {400, 20});
  bar->fillMethod = FillMethod::Horizontal;
  bar->fillAmount = 0.25f;
  Draw();
  const NullRenderer& r = host.renderer();
  // Three images give two sprites, because the bar has no picture and arrives as a filled
  // rectangle. The sprites keep creation order: clock, then panel.
  ASSERT_EQ(r.sprites.size(), 2u);
  EXPECT_EQ(r.sprites[0].sprite, "ui/clock");
  EXPECT_EQ(r.sprites[0].fill, FillMethod::Radial360);
  EXPECT_FLOAT_EQ(r.sprites[0].fillAmount, 1.0f);
  EXPECT_NEAR(r.sprites[0].rotation, 30, 1e-4);
  EXPECT_NEAR(r.sprites[0].size.x, 100, 1e-4);
  EXPECT_EQ(r.sprites[0].color, Color::FromHex(0x0C77C8));
  EXPECT_FALSE(r.sprites[0].flipX);
  EXPECT_FLOAT_EQ(r.sprites[1].sliceSize.left, 20) << "slice borders scale with the canvas";
  // A plain rectangle: the filled quarter from the left, in screen pixels.
  ASSERT_EQ(r.filledRects.size(), 1u);
  // At scale 0.5 the bar's left edge is (540 - 200) / 2 = 170 and its top is (1920 - 110) / 2 =
  // 905, as canvas y runs up and screen y down. A quarter of 400 is 100 units, or 50 pixels.
  EXPECT_EQ(r.filledRects[0].rect, (Rect{170, 905, 50, 10}));

  bar->fillAmount = 0.0f;
  // The negative x scale reaches the renderer as a flip flag.
  timer->transform().SetLocalScale({-1, 1});
  Draw();
  EXPECT_TRUE(r.filledRects.empty()) << "an empty bar draws nothing";
  EXPECT_TRUE(r.sprites[0].flipX) << "a mirrored element flips its picture";
}

}  // namespace
}  // namespace verdant
