#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "SdlTestSupport.h"

namespace verdant::test {
namespace {

// The fixture "frame" is 64x64 with 16-pixel borders: each corner its own colour with a white
// square on its outer quarter, each edge two bands (outer and inner) across its thickness, a
// grey centre.
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kClear{0, 0, 0, 255};

// The colour the frame drawn w×h with corners a pixels wide and t high shows at (x, y) of the
// drawing.
Rgba Expected(int x, int y, int w, int h, int a, int t) {
  const int col = x < a ? 0 : (x >= w - a ? 2 : 1);
  const int row = y < t ? 0 : (y >= h - t ? 2 : 1);
  const bool outerX = col == 0 ? x < a / 2 : x >= w - a / 2;  // in the outer half of a left or right border
  const bool outerY = row == 0 ? y < t / 2 : y >= h - t / 2;
  switch (row * 3 + col) {
    case 0: return outerX && outerY ? kWhite : Rgba{255, 0, 0, 255};
    case 2: return outerX && outerY ? kWhite : Rgba{0, 255, 0, 255};
    case 6: return outerX && outerY ? kWhite : Rgba{0, 0, 255, 255};
    case 8: return outerX && outerY ? kWhite : Rgba{255, 255, 0, 255};
    case 1: return outerY ? Rgba{255, 0, 255, 255} : Rgba{128, 0, 128, 255};  // top edge
    case 7: return outerY ? Rgba{0, 255, 255, 255} : Rgba{0, 128, 128, 255};  // bottom edge
    case 3: return outerX ? Rgba{255, 128, 0, 255} : Rgba{128, 64, 0, 255};   // left edge
    case 5: return outerX ? Rgba{128, 0, 255, 255} : Rgba{64, 0, 128, 255};   // right edge
    default: return {128, 128, 128, 255};
  }
}

// Whether a pixel lies within a pixel of a line where the expected colour changes (where a
// picture stretched while drawing blends the two sides).
bool NearSeam(int x, int y, int w, int h, int a, int t) {
  for (int v : {0, a / 2, a, w - a, w - a / 2, w}) {
    if (x >= v - 1 && x <= v) return true;
  }
  for (int v : {0, t / 2, t, h - t, h - t / 2, h}) {
    if (y >= v - 1 && y <= v) return true;
  }
  return false;
}

struct SlicedPictureTest : SdlWindowTest {
  SpriteDraw Framed(Vec2 size, float corner) const {
    SpriteDraw d = Sprite("frame", {128, 128}, size);
    d.sliceBorder = {0.25f, 0.25f, 0.25f, 0.25f};
    d.sliceSize = {corner, corner, corner, corner};
    return d;
  }
  // Draws one frame of just `d` over black and returns it.
  SurfacePtr DrawOnly(const SpriteDraw& d) {
    renderer->BeginFrame(Color::Black());
    renderer->DrawSprite(d);
    SurfacePtr frame = Frame();
    renderer->EndFrame();
    return frame;
  }
  // Every pixel of the drawing against the expected colours (away from the seams only when
  // `exact` is false), and the pixels around it still clear.
  static ::testing::AssertionResult Shows(SDL_Surface* s, int w, int h, int a, int t, bool exact) {
    const int x0 = 128 - w / 2;
    const int y0 = 128 - h / 2;
    for (int y = -1; y <= h; ++y) {
      for (int x = -1; x <= w; ++x) {
        const bool outside = x < 0 || y < 0 || x >= w || y >= h;
        if (!outside && !exact && NearSeam(x, y, w, h, a, t)) continue;
        const Rgba want = outside ? kClear : Expected(x, y, w, h, a, t);
        const ::testing::AssertionResult near = Near(PixelAt(s, x0 + x, y0 + y), want, exact ? 2 : 12);
        if (!near)
          return ::testing::AssertionFailure() << "at (" << x << ", " << y << ") of the drawing: " << near.message();
      }
    }
    return ::testing::AssertionSuccess();
  }
};

// Corners keep their drawn size, pixel for pixel; edges stretch along their length only (their
// two bands keep the corners' thickness); the centre fills the rest. A drawing narrower or
// lower than its two corners shrinks them in proportion, and they meet without overlapping.
// Each new size is drawn part by part until it has held, then from a picture composed once.
TEST_F(SlicedPictureTest, CornersKeepTheirSizeEdgesStretchOneWayAndTheCentreFills) {
  struct Case {
    const char* what;
    int w, h;
    float corner;
    int a, t;     // the corners' width and height, drawn
    bool cached;  // composed before: no new composition
  };
  const Case cases[] = {
      {"the picture's own size", 64, 64, 16, 16, 16, false},
      {"wider and taller", 200, 120, 16, 16, 16, false},
      {"the same size, larger corners", 200, 120, 24, 24, 24, false},
      {"narrower than its two corners", 20, 100, 16, 10, 16, false},
      {"smaller than its corners both ways", 24, 24, 16, 12, 12, false},
      {"an odd size", 151, 57, 16, 16, 16, false},
      {"the first size again", 64, 64, 16, 16, 16, true},
  };
  int composed = 0;
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SpriteDraw d = Framed({static_cast<float>(c.w), static_cast<float>(c.h)}, c.corner);
    SurfacePtr frame = DrawOnly(d);
    ASSERT_TRUE(frame);
    // The first sliced picture is composed at once; any other new size is drawn from its parts
    // until it holds.
    const bool fromParts = !first && !c.cached;
    EXPECT_EQ(renderer->Images().Unsettled() > 0, fromParts);
    EXPECT_TRUE(renderer->LastSprite().settling || !fromParts);
    EXPECT_EQ(renderer->Stats().scaledCopies, fromParts ? 1 : 0);
    EXPECT_TRUE(Shows(frame.get(), c.w, c.h, c.a, c.t, !fromParts));
    for (int i = 0; i < ImageCache::kSettleFrames; ++i) frame = DrawOnly(d);
    ASSERT_TRUE(frame);
    if (!c.cached) ++composed;
    EXPECT_EQ(renderer->Images().Compositions(), composed) << "composed once per size and slice";
    EXPECT_EQ(renderer->Images().Unsettled(), 0);
    // Its copy in the window's format follows once that has held too: then nothing settles.
    for (int i = 0; i < ScaledCopyCache::kSettleFrames; ++i) frame = DrawOnly(d);
    ASSERT_TRUE(frame);
    EXPECT_FALSE(renderer->LastSprite().settling);
    EXPECT_EQ(renderer->Images().Compositions(), composed);
    EXPECT_EQ(renderer->Stats().scaledCopies, 0) << "a one-to-one copy";
    EXPECT_TRUE(Shows(frame.get(), c.w, c.h, c.a, c.t, true));
    first = false;
  }
}

// Lost textures (a device reset) are made again: the next frame composes the frame at once, as
// at first sight, rather than drawing it part by part.
TEST_F(SlicedPictureTest, AfterTheTexturesAreLostTheFrameIsComposedAgainAtOnce) {
  const SpriteDraw d = Framed({120, 80}, 16);
  for (int i = 0; i < 2; ++i) DrawOnly(d);
  ASSERT_EQ(renderer->Images().Compositions(), 1);
  renderer->ForgetTextures();
  SurfacePtr frame = DrawOnly(d);
  ASSERT_TRUE(frame);
  EXPECT_EQ(renderer->Images().Compositions(), 2);
  EXPECT_EQ(renderer->Images().Unsettled(), 0);
  EXPECT_TRUE(Shows(frame.get(), 120, 80, 16, 16, true));
}

// Turned pictures take no part-by-part drawing: while a turned frame's size moves (a wobble
// with a swell) it is drawn from the composed picture of the nearest size, and only a size
// that holds is composed.
TEST_F(SlicedPictureTest, ATurnedFrameWhoseSizeMovesIsDrawnFromTheNearestComposedOne) {
  SpriteDraw d = Framed({100, 60}, 16);
  d.rotation = 4.0f;
  DrawOnly(d);
  EXPECT_EQ(renderer->Images().Compositions(), 1) << "the first sight is composed at once";
  for (float w : {104.0f, 108.0f, 112.0f, 116.0f, 120.0f}) {
    d.size.x = w;
    d.rotation = -d.rotation;
    SurfacePtr frame = DrawOnly(d);
    ASSERT_TRUE(frame);
    EXPECT_EQ(renderer->Images().Compositions(), 1) << w;
    EXPECT_TRUE(renderer->LastSprite().settling) << w;
    EXPECT_TRUE(Near(PixelAt(frame.get(), 128, 128), {128, 128, 128, 255})) << "the centre shows at " << w;
  }
  for (int i = 0; i < ImageCache::kSettleFrames; ++i) DrawOnly(d);
  EXPECT_EQ(renderer->Images().Compositions(), 2) << "the size that held";
}

// A partly filled frame shows the part of the composed picture its fill says: the left
// corners sharp, nothing past the fill.
TEST_F(SlicedPictureTest, AFilledFrameShowsPartOfTheComposedPicture) {
  SpriteDraw d = Framed({200, 60}, 16);
  d.fill = FillMethod::Horizontal;
  d.fillAmount = 0.5f;
  SurfacePtr frame = DrawOnly(d);
  ASSERT_TRUE(frame);
  const int x0 = 28, y0 = 98;
  EXPECT_TRUE(Near(PixelAt(frame.get(), x0 + 4, y0 + 4), kWhite));                  // the corner's outer quarter
  EXPECT_TRUE(Near(PixelAt(frame.get(), x0 + 12, y0 + 12), {255, 0, 0, 255}));      // the rest of the corner
  EXPECT_TRUE(Near(PixelAt(frame.get(), x0 + 60, y0 + 30), {128, 128, 128, 255}));  // the centre
  EXPECT_TRUE(Near(PixelAt(frame.get(), x0 + 60, y0 + 4), {255, 0, 255, 255}));     // the top edge's outer band
  EXPECT_TRUE(Near(PixelAt(frame.get(), x0 + 150, y0 + 30), kClear)) << "past the fill";
  EXPECT_TRUE(Near(PixelAt(frame.get(), x0 + 196, y0 + 4), kClear)) << "the right corners are not shown";
}

// The tint and the alpha apply to the composed picture as to any: half a frame's grey over a
// red clear.
TEST_F(SlicedPictureTest, TheTintAppliesToTheComposedPicture) {
  SpriteDraw d = Framed({100, 100}, 16);
  d.color = Color(1.0f, 1.0f, 1.0f, 0.5f);
  renderer->BeginFrame(Color(1.0f, 0.0f, 0.0f));
  renderer->DrawSprite(d);
  SurfacePtr frame = Frame();
  renderer->EndFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(Near(PixelAt(frame.get(), 128, 128), {192, 64, 64, 255}));          // grey 128 half over red
  EXPECT_TRUE(Near(PixelAt(frame.get(), 78 + 2, 78 + 2), {255, 128, 128, 255}));  // white half over red
}

// Cut at fractions it cannot use, or given corners it cannot draw, a picture still draws
// within its box and nothing breaks.
TEST_F(SlicedPictureTest, OddSliceValuesDrawWithinTheBox) {
  struct Case {
    const char* what;
    SliceInsets border;
    SliceInsets corners;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"borders past half the picture", {0.9f, 0.9f, 0.9f, 0.9f}, {16, 16, 16, 16}},
      {"negative corners", {0.25f, 0.25f, 0.25f, 0.25f}, {-20, -20, -20, -20}},
      {"corners not a number", {0.25f, 0.25f, 0.25f, 0.25f}, {nan, nan, nan, nan}},
      {"huge corners", {0.25f, 0.25f, 0.25f, 0.25f}, {1e9f, 1e9f, 1e9f, 1e9f}},
      {"one border only", {0.25f, 0.0f, 0.0f, 0.0f}, {16, 16, 16, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpriteDraw d = Sprite("frame", {128, 128}, {80, 60});
    d.sliceBorder = c.border;
    d.sliceSize = c.corners;
    for (int i = 0; i <= ImageCache::kSettleFrames; ++i) {
      SurfacePtr frame = DrawOnly(d);
      ASSERT_TRUE(frame);
      int inside = 0, outside = 0;
      for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
          const Rgba p = PixelAt(frame.get(), x, y);
          const bool lit = p.r + p.g + p.b > 0;
          const bool in = x >= 88 && x < 168 && y >= 98 && y < 158;
          if (lit) ++(in ? inside : outside);
        }
      }
      EXPECT_EQ(outside, 0);
      EXPECT_EQ(inside, 80 * 60) << "the whole box is covered";
    }
  }
}

}  // namespace
}  // namespace verdant::test
