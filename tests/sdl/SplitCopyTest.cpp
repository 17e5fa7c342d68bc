#include <gtest/gtest.h>

#include <vector>

#include "SdlTestSupport.h"

namespace verdant::test {
namespace {

// Translucent pictures copied one to one have their opaque interior copied without blending;
// the frame must be the very same as when the whole picture is blended.
struct SplitCopyTest : SdlWindowTest {
  std::vector<Uint8> DrawScene(bool split, int& splits) {
    renderer->splitOpaqueCopies = split;
    renderer->BeginFrame(Color::FromHex(0x204060));
    // A backdrop of stripes and halves, so that every edge blends over something different.
    renderer->DrawSprite(Sprite("png/stripes", {128, 128}, {256, 256}));
    renderer->DrawSprite(Sprite("halves", {100, 100}, {64, 64}));
    renderer->DrawSprite(Sprite("pane", {90, 110}, {96, 64}));   // soft corners, a see-through window
    renderer->DrawSprite(Sprite("dot", {131, 83}, {64, 64}));    // antialiased rim
    renderer->DrawSprite(Sprite("pane", {230, 240}, {96, 64}));  // reaching past the output
    renderer->PushClip({150, 140, 60, 40});
    renderer->DrawSprite(Sprite("pane", {170, 150}, {96, 64}));  // cut by a clip
    renderer->PopClip();
    SpriteDraw faded = Sprite("pane", {170, 200}, {96, 64});
    faded.color.a = 0.8f;
    renderer->DrawSprite(faded);  // faded: blended whole
    SpriteDraw tinted = Sprite("dot", {60, 200}, {64, 64});
    tinted.color = Color(0.5f, 1.0f, 0.5f, 1.0f);
    renderer->DrawSprite(tinted);  // tinted: blended whole
    splits = renderer->Stats().splitCopies;
    SurfacePtr frame = Frame();
    renderer->EndFrame();
    return frame ? Pixels(frame.get()) : std::vector<Uint8>{};
  }
};

TEST_F(SplitCopyTest, OpaqueInteriorsCopiedUnblendedGiveTheSamePixels) {
  int blendedSplits = -1, splits = -1;
  // Warm up so that every picture has its own texture, and every interior its copy in the
  // window's format.
  for (int i = 0; i < ImageCache::kSettleFrames + ScaledCopyCache::kSettleFrames + 2; ++i) DrawScene(true, splits);
  const int made = renderer->ScaledCopies().Made();
  const std::vector<Uint8> blended = DrawScene(false, blendedSplits);
  const std::vector<Uint8> split = DrawScene(true, splits);
  EXPECT_EQ(renderer->ScaledCopies().Made(), made) << "nothing new was needed for either frame";
  ASSERT_FALSE(blended.empty());
  EXPECT_EQ(blendedSplits, 0);
  EXPECT_EQ(splits, 4) << "the panes and the dot drawn untinted at full alpha";
  ASSERT_EQ(split.size(), blended.size());
  size_t differ = 0;
  for (size_t i = 0; i < split.size(); ++i) differ += split[i] != blended[i];
  EXPECT_EQ(differ, 0u);
}

// The opaque backdrop and the interiors, in the window's format, are copied by the game itself
// (and the edges blended by it): the frame is the very one SDL draws when it does it all.
TEST_F(SplitCopyTest, CopiesTheGameMakesItselfGiveSdlsPixels) {
  int splits = -1;
  for (int i = 0; i < ImageCache::kSettleFrames + ScaledCopyCache::kSettleFrames + 2; ++i) DrawScene(true, splits);
  renderer->ownBlending = false;
  const std::vector<Uint8> bySdl = DrawScene(true, splits);
  EXPECT_EQ(renderer->Stats().ownCopies, 0);
  renderer->ownBlending = true;
  const std::vector<Uint8> own = DrawScene(true, splits);
  EXPECT_GE(renderer->Stats().ownCopies, 4) << "the four interiors at least";
  ASSERT_FALSE(own.empty());
  ASSERT_EQ(own.size(), bySdl.size());
  size_t differ = 0;
  for (size_t i = 0; i < own.size(); ++i) differ += own[i] != bySdl[i];
  EXPECT_EQ(differ, 0u);
}

TEST_F(SplitCopyTest, FadedAndTintedPicturesAreBlendedWhole) {
  renderer->BeginFrame(Color::Black());
  SpriteDraw faded = Sprite("pane", {100, 100}, {96, 64});
  faded.color.a = 0.8f;
  for (int i = 0; i < ImageCache::kSettleFrames + 2; ++i) renderer->DrawSprite(faded);
  SpriteDraw tinted = Sprite("dot", {60, 200}, {64, 64});
  tinted.color = Color(0.5f, 1.0f, 0.5f, 1.0f);
  renderer->DrawSprite(tinted);
  EXPECT_EQ(renderer->Stats().splitCopies, 0);
  renderer->DrawSprite(Sprite("pane", {100, 100}, {96, 64}));
  EXPECT_EQ(renderer->Stats().splitCopies, 1);
  renderer->EndFrame();
}

}  // namespace
}  // namespace verdant::test
