#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UIFactory.h"

namespace verdant::test {
namespace {

using ToolkitShotTest = GameWindowTest;

// The interface toolkit through the real renderer: a rich-text label with an inline gold icon,
// a half-filled bar and a half-transparent group over a dark background, at 540 x 960.
TEST_F(ToolkitShotTest, IconLabelHalfFilledBarAndHalfTransparentGroup) {
  engine->LoadScene("fixture", [&](Scene& s) {
    s.CreateObject("camera")->AddComponent<Camera>()->backgroundColor = Color::FromHex(0x202830);
    Canvas* c = UIFactory::CreateCanvas(s);
    // Reference pixels are twice the screen's at 540 x 960; y grows upwards.
    RichText* label = UIFactory::CreateText(c->gameObject(), "label", "<sprite=1> <color=#FFD54F>750</color>", 120);
    label->gameObject().GetComponent<RectTransform>()->Place({0, 1}, {40, -40}, {1000, 200}, {0, 1});
    Image* bar = UIFactory::CreateImage(c->gameObject(), "bar", {}, Color(0.1f, 0.8f, 0.3f));
    bar->gameObject().GetComponent<RectTransform>()->Place({0, 0.5f}, {40, 0}, {1000, 200}, {0, 0.5f});
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0.5f;
    RectTransform* ghostRoot = UIFactory::CreateRect(c->gameObject(), "ghost");
    ghostRoot->Place({0, 0}, {40, 200}, {1000, 300}, {0, 0});
    ghostRoot->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    UIFactory::CreateImage(ghostRoot->gameObject(), "white", {}, Color::White());
  });
  Steps(1);
  SurfacePtr frame = Shot("toolkit");
  ASSERT_TRUE(frame);

  const Rgba background{0x20, 0x28, 0x30, 255};
  // The bar: filled on its left half, background on its right half.
  EXPECT_TRUE(Near(PixelAt(frame.get(), 60, 480), {26, 204, 77, 255}, 10));
  EXPECT_TRUE(Near(PixelAt(frame.get(), 400, 480), background, 6));
  // Half-transparent white over the background: halfway between them.
  EXPECT_TRUE(Near(PixelAt(frame.get(), 270, 790), {143, 147, 151, 255}, 10));
  // The inline gold coin: warm pixels in the icon's box, left of the text.
  int warm = 0;
  for (int y = 20; y < 80; ++y) {
    for (int x = 20; x < 80; ++x) {
      const Rgba p = PixelAt(frame.get(), x, y);
      if (p.r > 180 && p.g > 120 && p.b < 100) ++warm;
    }
  }
  EXPECT_GT(warm, 200) << "the coin icon is drawn inline";
  // The number in yellow to its right.
  int yellow = 0;
  for (int y = 20; y < 90; ++y) {
    for (int x = 90; x < 300; ++x) {
      const Rgba p = PixelAt(frame.get(), x, y);
      if (p.r > 200 && p.g > 170 && p.b < 140) ++yellow;
    }
  }
  EXPECT_GT(yellow, 100) << "the coloured run is drawn";
}

}  // namespace
}  // namespace verdant::test
