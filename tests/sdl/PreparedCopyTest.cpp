#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "SdlTestSupport.h"

namespace verdant::test {
namespace {

// Pictures drawn at another size than their texture are stretched once and then copied; the
// frames before and after that must be the same, pixel for pixel.
struct PreparedCopyTest : SdlWindowTest {
  // A scene of stretched pictures: tinted, half transparent, reaching past the output's edge,
  // and one cut by a clip rectangle (which SDL stretches part by part, so it is left alone).
  std::vector<Uint8> DrawScene() {
    renderer->BeginFrame(Color::FromHex(0x204060));
    renderer->DrawSprite(Sprite("png/stripes", {70, 60}, {117.3f, 41.6f}));
    renderer->DrawSprite(Sprite("halves", {150, 150}, {150.4f, 61.7f}, Color{1.0f, 1.0f, 1.0f, 0.7f}));
    SpriteDraw tinted = Sprite("png/stripes", {230, 200}, {90.2f, 120.9f});
    tinted.color = Color(1.0f, 0.6f, 0.2f, 0.9f);
    renderer->DrawSprite(tinted);
    renderer->PushClip({0, 200, 120, 30});
    renderer->DrawSprite(Sprite("png/stripes", {60, 215}, {100.5f, 50.5f}));
    renderer->PopClip();
    SurfacePtr frame = Frame();
    renderer->EndFrame();
    return frame ? Pixels(frame.get()) : std::vector<Uint8>{};
  }
};

TEST_F(PreparedCopyTest, StretchedPicturesLookTheSameOnceTheirCopiesAreMade) {
  const std::vector<Uint8> first = DrawScene();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(renderer->ScaledCopies().Made(), 0) << "nothing is prepared before a size has held";
  EXPECT_GE(renderer->Stats().scaledCopies, 4);
  std::vector<Uint8> later;
  for (int i = 0; i < ScaledCopyCache::kSettleFrames + 2; ++i) later = DrawScene();
  EXPECT_EQ(renderer->ScaledCopies().Made(), 3) << "the clipped one is left to SDL";
  EXPECT_EQ(renderer->Stats().scaledCopies, 1);
  ASSERT_EQ(later.size(), first.size());
  EXPECT_TRUE(later == first) << "prepared copies give the pixels SDL's own stretch gives";
}

TEST_F(PreparedCopyTest, PicturesWhollyOutsideTheOutputAreNotEvenMade) {
  const Vec2 out = renderer->OutputSize();
  renderer->BeginFrame(Color::Black());
  renderer->DrawSprite(Sprite("dot", {-40, 100}, {64, 64}));            // left of the output
  renderer->DrawSprite(Sprite("dot", {100, out.y + 40.0f}, {64, 64}));  // below it
  SpriteDraw turned = Sprite("dot", {100, -30}, {40, 40});              // turned, its circle stays above
  turned.rotation = 45.0f;
  renderer->DrawSprite(turned);
  renderer->PushClip({0, 0, 50, 50});
  renderer->DrawSprite(Sprite("white", {120, 120}, {40, 40}));  // outside the clip
  renderer->PopClip();
  TextDraw t;
  t.text = "below";
  t.position = {10, out.y + 1.0f};
  t.pixelSize = 20;
  renderer->DrawText(t);
  renderer->DrawSprite(Sprite("dot", {-20, 100}, {64, 64}));  // half in: drawn
  EXPECT_EQ(renderer->Stats().culled, 5);
  EXPECT_EQ(renderer->Images().Rasterisations(), 1) << "only the picture that shows";
  EXPECT_EQ(renderer->Texts().Renders(), 0);
  renderer->EndFrame();
}

// A backdrop far larger than the output is rasterised at the output's size only, and shows the
// same picture as the whole one would, within the rounding of a different sampling.
TEST_F(PreparedCopyTest, ABackdropIsRasterisedOnlyWhereItShows) {
  // The window is 256 wide and at least 320 high (its smallest allowed size).
  const Vec2 out = renderer->OutputSize();
  const SpriteDraw big = Sprite("dot", {out.x * 0.5f, out.y * 0.5f}, {800, 800});
  renderer->BeginFrame(Color::Black());
  renderer->DrawSprite(big);
  SurfacePtr part = Frame();
  renderer->EndFrame();
  ASSERT_TRUE(part);
  EXPECT_EQ(renderer->Images().TextureBytes(), static_cast<size_t>(out.x * out.y * 4.0f));
  // Inside the red disc (radius 30/64 of 800 = 375 px around the centre) everything is red.
  EXPECT_TRUE(Near(PixelAt(part.get(), 0, 0), {255, 0, 0, 255}, 2));
  EXPECT_TRUE(Near(PixelAt(part.get(), part->w - 1, part->h - 1), {255, 0, 0, 255}, 2));

  // Smaller, not reaching past every edge, the same picture is drawn whole (from its own
  // raster, not the part): the corners lie outside the disc.
  const SpriteDraw ring = Sprite("dot", {128, 128}, {300, 300});
  renderer->BeginFrame(Color::Black());
  renderer->DrawSprite(ring);
  SurfacePtr whole = Frame();
  renderer->EndFrame();
  ASSERT_TRUE(whole);
  EXPECT_TRUE(Near(PixelAt(whole.get(), 128, 128), {255, 0, 0, 255}, 2));
  EXPECT_TRUE(Near(PixelAt(whole.get(), 2, 2), {0, 0, 0, 255}, 2)) << "the corner lies outside the disc";
}

}  // namespace
}  // namespace verdant::test
