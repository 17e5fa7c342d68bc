#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "engine/Log.h"
#include "platform/headless/TempFolder.h"

namespace verdant::test {
namespace {

constexpr Color kBlack = Color::Black();

// The non-background pixels inside and outside a box.
struct InkCount {
  int inside = 0;
  int outside = 0;
};
InkCount CountInk(SDL_Surface* s, Rect box) {
  InkCount c;
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      const Rgba p = PixelAt(s, x, y);
      if (p.r + p.g + p.b < 60) continue;
      if (box.Contains({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f})) ++c.inside;
      else ++c.outside;
    }
  }
  return c;
}

using SdlRendererTest = SdlWindowTest;

// The whole fixture scene, written to a PNG the way the game's capture option writes it, then
// read back: a tinted SVG, a PNG, text, a half-filled bar, a half-transparent rect and sprite.
TEST_F(SdlRendererTest, FixtureSceneCapturedToPngHasTheExpectedColours) {
  TempFolder folder;
  const auto png = folder.Path() / "scene.png";
  renderer->BeginFrame(Color::FromHex(0x102030));
  SpriteDraw tinted = Sprite("white", {40, 40}, {64, 64});
  tinted.color = Color(1.0f, 0.5f, 0.0f);
  renderer->DrawSprite(tinted);
  renderer->DrawSprite(Sprite("png/stripes", {128, 40}, {64, 64}));
  SpriteDraw bar = Sprite("white", {200, 40}, {64, 64});
  bar.fill = FillMethod::Horizontal;
  bar.fillAmount = 0.5f;
  renderer->DrawSprite(bar);
  renderer->DrawRect({8, 100, 64, 40}, Color(1, 1, 1, 0.5f));
  SpriteDraw ghost = Sprite("white", {128, 120}, {64, 40});
  ghost.color = Color(0, 1, 0, 0.5f);
  renderer->DrawSprite(ghost);
  TextDraw text;
  text.text = "Verdant";
  text.position = {20, 170};
  text.pixelSize = 40;
  text.color = Color::White();
  renderer->DrawText(text);
  renderer->CaptureNextFrame(png);
  renderer->EndFrame();
  ASSERT_TRUE(renderer->CaptureWritten());

  SurfacePtr loaded(IMG_Load(png.c_str()));
  ASSERT_TRUE(loaded) << IMG_GetError();
  SurfacePtr s(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  ASSERT_EQ(s->w, kSide);
  const Rgba bg{0x10, 0x20, 0x30, 255};
  EXPECT_TRUE(Near(PixelAt(s.get(), 2, 2), bg));
  EXPECT_TRUE(Near(PixelAt(s.get(), 40, 40), {255, 128, 0, 255}));     // tint
  EXPECT_TRUE(Near(PixelAt(s.get(), 128, 24), {255, 255, 0, 255}));    // PNG top stripe
  EXPECT_TRUE(Near(PixelAt(s.get(), 128, 56), {255, 0, 255, 255}));    // PNG bottom stripe
  EXPECT_TRUE(Near(PixelAt(s.get(), 184, 40), {255, 255, 255, 255}));  // filled half
  EXPECT_TRUE(Near(PixelAt(s.get(), 216, 40), bg));                    // empty half
  // Half white over the background: halfway between.
  EXPECT_TRUE(Near(PixelAt(s.get(), 40, 120), {(0x10 + 255 + 1) / 2, (0x20 + 255 + 1) / 2, (0x30 + 255 + 1) / 2, 255}));
  EXPECT_TRUE(Near(PixelAt(s.get(), 128, 120), {0x10 / 2, (0x20 + 255 + 1) / 2, 0x30 / 2, 255}));

  const Vec2 size = renderer->MeasureText("Verdant", 40, false);
  int ink = 0;
  for (int y = 170; y < 170 + static_cast<int>(size.y); ++y) {
    for (int x = 20; x < 20 + static_cast<int>(size.x); ++x) {
      const Rgba p = PixelAt(s.get(), x, y);
      if (p.r > 200 && p.g > 200 && p.b > 200) ++ink;
    }
  }
  EXPECT_GT(ink, 200) << "the text box holds almost no glyph pixels";
}

TEST_F(SdlRendererTest, TextStaysInsideItsMeasuredBoxAndMatchesTheLabelSize) {
  renderer->BeginFrame(kBlack);
  TextDraw text;
  text.text = "Gold 1.25K \u2728 Ruby";  // UTF-8 beyond ASCII
  text.position = {10.4f, 30.6f};
  text.pixelSize = 24;
  renderer->DrawText(text);
  SurfacePtr s = Frame();
  const Vec2 size = renderer->MeasureText(text.text, 24, false);
  ASSERT_GT(size.x, 50.0f);
  ASSERT_GT(size.y, 20.0f);
  const InkCount ink = CountInk(s.get(), {10, 31, size.x, size.y});
  EXPECT_GT(ink.inside, 100);
  EXPECT_EQ(ink.outside, 0);
  const TextCache::Label* label = renderer->Texts().Get(text.text, 24, false);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->w, static_cast<int>(size.x));
  EXPECT_EQ(label->h, static_cast<int>(size.y));
  // Bold is wider; an empty string is nothing wide but still a line high.
  EXPECT_GT(renderer->MeasureText(text.text, 24, true).x, size.x);
  EXPECT_EQ(renderer->MeasureText("", 24, false).x, 0.0f);
  EXPECT_EQ(renderer->MeasureText("", 24, false).y, size.y);
}

TEST_F(SdlRendererTest, UnchangedLabelsAreRenderedOnce) {
  TextCache& texts = renderer->Texts();
  struct Case {
    const char* text;
    float size;
    bool bold;
    Color color;
    int rendersAfter;
  };
  const Case cases[] = {
      {"Level 3", 20, false, Color::White(), 1},
      {"Level 3", 20, false, Color(1, 0, 0, 0.5f), 1},  // colour and alpha are applied when drawn
      {"Level 3", 20.2f, false, Color::White(), 1},     // the same whole pixel size
      {"Level 3", 22, false, Color::White(), 2},
      {"Level 3", 20, true, Color::White(), 3},
      {"Level 4", 20, false, Color::White(), 4},
      {"Level 3", 20, false, Color::White(), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    renderer->BeginFrame(kBlack);
    TextDraw d;
    d.text = c.text;
    d.pixelSize = c.size;
    d.bold = c.bold;
    d.color = c.color;
    renderer->DrawText(d);
    renderer->EndFrame();
    EXPECT_EQ(texts.Renders(), c.rendersAfter) << c.text << " " << c.size << (c.bold ? " bold" : "");
  }
}

// A backdrop of four colours under where the labels go, so the rim and the letters blend over
// something other than black.
void DrawBackdrop(Renderer& r) {
  r.BeginFrame(Color::FromHex(0x204060));
  r.DrawRect({0, 0, 128, 128}, Color::FromHex(0x7BB661));
  r.DrawRect({128, 0, 128, 128}, Color::FromHex(0xF4E3C1));
  r.DrawRect({0, 128, 128, 128}, Color::FromHex(0x5A3A22));
  r.DrawRect({60, 60, 136, 136}, Color(0.9f, 0.2f, 0.3f, 0.6f));
}

// The same rimmed line as eight copies in the rim colour, each at its own rounded position,
// then the letters: every copy blended over the frame one by one, faded one by one.
void DrawRimByCopies(Renderer& r, TextDraw d) {
  const Vec2 at = d.position;
  const float w = d.outlineWidth;
  const Color rimColor = d.outlineColor;
  d.outlineColor = Color(0, 0, 0, 0);
  d.outlineWidth = 0.0f;
  d.opacity = 1.0f;
  TextDraw rim = d;
  rim.color = rimColor;
  for (const float dy : {-1.0f, 0.0f, 1.0f}) {
    for (const float dx : {-1.0f, 0.0f, 1.0f}) {
      if (dx == 0.0f && dy == 0.0f) continue;
      rim.position = {at.x + dx * w, at.y + dy * w};
      r.DrawText(rim);
    }
  }
  r.DrawText(d);
}

struct PixelDifference {
  int count = 0;        // pixels that differ at all
  int maxLevel = 0;     // the largest difference of one channel, in levels of 255
  int over2 = 0;        // pixels with a channel more than 2 levels apart
  int over2Darker = 0;  // of those, the ones where every such channel is darker in `a`
};
PixelDifference Compare(SDL_Surface* a, SDL_Surface* b) {
  PixelDifference d;
  for (int y = 0; y < a->h; ++y) {
    for (int x = 0; x < a->w; ++x) {
      const Rgba p = PixelAt(a, x, y), q = PixelAt(b, x, y);
      const int m = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
      if (m > 0) ++d.count;
      d.maxLevel = std::max(d.maxLevel, m);
      if (m > 2) {
        ++d.over2;
        if (p.r - q.r <= 2 && p.g - q.g <= 2 && p.b - q.b <= 2) ++d.over2Darker;
      }
    }
  }
  return d;
}

// A rimmed line is one picture of the rim and the letters composed together, where it used to
// be nine copies blended one after another: over any background the two agree within the
// rounding of those nine blends (a level or two), wherever the line falls between pixels.
TEST_F(SdlRendererTest, ARimmedLineLooksAsItsNineCopiesDid) {
  ASSERT_TRUE(renderer->Texts().HasFont());
  struct Case {
    const char* what;
    Vec2 at;
    float width;
    Color letters, rim;
  };
  const Case cases[] = {
      {"dark rim, pale gold, whole pixels", {30, 40}, 3.0f, Color::FromHex(0xFFD54F), Color(0.16f, 0.10f, 0.05f, 0.9f)},
      {"dark rim, between pixels", {30.4f, 90.6f}, 2.5f, Color::FromHex(0xC8F7C5), Color(0.16f, 0.10f, 0.05f, 0.9f)},
      {"light rim, dark letters", {20.7f, 150.2f}, 1.5f, Color::FromHex(0x2E7D32), Color(1.0f, 1.0f, 1.0f, 0.85f)},
      {"translucent letters", {10.5f, 200.5f}, 2.0f, Color(0.2f, 0.3f, 0.9f, 0.5f), Color(0, 0, 0, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextDraw d;
    d.text = "+1,234 Gold";
    d.pixelSize = 30.0f;
    d.bold = true;
    d.position = c.at;
    d.color = c.letters;
    d.outlineColor = c.rim;
    d.outlineWidth = c.width;
    DrawBackdrop(*renderer);
    DrawRimByCopies(*renderer, d);
    SurfacePtr byCopies = Frame();
    DrawBackdrop(*renderer);
    const int textsBefore = renderer->Stats().texts;
    renderer->DrawText(d);
    EXPECT_EQ(renderer->Stats().texts, textsBefore + 1);
    SurfacePtr composed = Frame();
    ASSERT_TRUE(byCopies && composed);
    const PixelDifference diff = Compare(byCopies.get(), composed.get());
    // SDL rounds each blend down a little; the nine copies stacked drift up to four levels
    // darker than exact blending would give (a dark rim over white came out darker than the
    // rim's own colour), while the composed picture rounds once. Beyond two levels, then, only
    // that drift: the copies darker.
    EXPECT_LE(diff.maxLevel, 4) << diff.count << " pixels differ";
    EXPECT_EQ(diff.over2Darker, diff.over2) << "beyond two levels the copies are lighter somewhere";
    EXPECT_LT(diff.over2, diff.count / 10 + 1);
    // The line did draw: the frame is not the backdrop alone.
    DrawBackdrop(*renderer);
    SurfacePtr bare = Frame();
    EXPECT_GT(Compare(bare.get(), composed.get()).count, 300);
  }
}

// Faded, the rimmed line fades whole: half its opacity is half way between the backdrop and the
// line at full strength, pixel by pixel.
TEST_F(SdlRendererTest, ARimmedLineFadesAsOnePicture) {
  ASSERT_TRUE(renderer->Texts().HasFont());
  TextDraw d;
  d.text = "+25";
  d.pixelSize = 36.0f;
  d.position = {40, 100};
  d.color = Color::FromHex(0xFFD54F);
  d.outlineColor = Color(0.16f, 0.10f, 0.05f, 0.9f);
  d.outlineWidth = 2.5f;
  DrawBackdrop(*renderer);
  SurfacePtr bare = Frame();
  DrawBackdrop(*renderer);
  renderer->DrawText(d);
  SurfacePtr full = Frame();
  d.opacity = 0.5f;
  DrawBackdrop(*renderer);
  renderer->DrawText(d);
  SurfacePtr half = Frame();
  int checked = 0;
  for (int y = 60; y < 180; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const Rgba b = PixelAt(bare.get(), x, y), f = PixelAt(full.get(), x, y), h = PixelAt(half.get(), x, y);
      if (std::abs(b.r - f.r) + std::abs(b.g - f.g) + std::abs(b.b - f.b) < 30) continue;
      ++checked;
      const Rgba mid{(b.r + f.r) / 2, (b.g + f.g) / 2, (b.b + f.b) / 2, 255};
      ASSERT_TRUE(Near(h, mid, 3)) << "at (" << x << ", " << y << ")";
    }
  }
  EXPECT_GT(checked, 200);
}

// The picture of a rimmed line is made once and kept: drawn again, moved by whole pixels or
// faded it is reused; another text, size, letter colour, rim colour or rim width makes a new one.
TEST_F(SdlRendererTest, ARimmedLineIsComposedOnceUntilWhatItShowsChanges) {
  ASSERT_TRUE(renderer->Texts().HasFont());
  const TextCache& texts = renderer->Texts();
  struct Case {
    const char* what;
    const char* text;
    float size;
    Color letters, rim;
    float width;
    Vec2 at;
    float opacity;
    int composedAfter;
  };
  const Color gold = Color::FromHex(0xFFD54F), dark(0.16f, 0.10f, 0.05f, 0.9f);
  const Case cases[] = {
      {"first", "+5", 30, gold, dark, 2.0f, {20, 20}, 1.0f, 1},
      {"again", "+5", 30, gold, dark, 2.0f, {20, 20}, 1.0f, 1},
      {"moved by whole pixels", "+5", 30, gold, dark, 2.0f, {60, 90}, 1.0f, 1},
      {"faded", "+5", 30, gold, dark, 2.0f, {60, 90}, 0.3f, 1},
      {"another rim colour", "+5", 30, gold, Color(1, 1, 1, 0.85f), 2.0f, {20, 20}, 1.0f, 2},
      {"another text", "+6", 30, gold, Color(1, 1, 1, 0.85f), 2.0f, {20, 20}, 1.0f, 3},
      {"another letter colour", "+6", 30, Color::White(), Color(1, 1, 1, 0.85f), 2.0f, {20, 20}, 1.0f, 4},
      {"a wider rim", "+6", 30, Color::White(), Color(1, 1, 1, 0.85f), 3.0f, {20, 20}, 1.0f, 5},
      {"another size", "+6", 34, Color::White(), Color(1, 1, 1, 0.85f), 3.0f, {20, 20}, 1.0f, 6},
      {"the first again, still kept", "+5", 30, gold, dark, 2.0f, {20, 20}, 1.0f, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    renderer->BeginFrame(kBlack);
    TextDraw d;
    d.text = c.text;
    d.pixelSize = c.size;
    d.color = c.letters;
    d.outlineColor = c.rim;
    d.outlineWidth = c.width;
    d.position = c.at;
    d.opacity = c.opacity;
    renderer->DrawText(d);
    renderer->EndFrame();
    EXPECT_EQ(texts.RimmedRenders(), c.composedAfter);
  }
  EXPECT_EQ(texts.Renders(), 0) << "no plain label was needed";
}

TEST_F(SdlRendererTest, LabelCacheEvictsTheLeastRecentlyUsedWithinItsBudget) {
  TextCache small(window->Renderer(), assets.regularFont, assets.boldFont, 64u << 10);
  const TextCache::Label* first = small.Get("first label", 16, false);
  ASSERT_NE(first, nullptr);
  for (int i = 0; i < 200; ++i) small.Get("label number " + std::to_string(i), 16, false);
  EXPECT_LE(small.LabelBytes(), 64u << 10);
  EXPECT_LT(small.LabelCount(), 200u);
  const int before = small.Renders();
  small.Get("label number 199", 16, false);  // most recent: still there
  EXPECT_EQ(small.Renders(), before);
  small.Get("first label", 16, false);  // long gone: rendered again
  EXPECT_EQ(small.Renders(), before + 1);
}

TEST_F(SdlRendererTest, FillsShowThePartTheirOriginAndAmountSay) {
  // Each case draws a white 128 square centred at (128,128) and samples four points.
  struct Case {
    const char* what;
    FillMethod fill;
    int origin;
    bool clockwise;
    float amount;
    bool topLeft, topRight, bottomLeft, bottomRight;
  };
  const Case cases[] = {
      {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.5f, true, false, true, false},
      {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.5f, false, true, false, true},
      {"vertical from the bottom", FillMethod::Vertical, 0, true, 0.5f, false, false, true, true},
      {"vertical from the top", FillMethod::Vertical, 1, true, 0.5f, true, true, false, false},
      {"radial from the top, clockwise", FillMethod::Radial360, 2, true, 0.25f, false, true, false, false},
      {"radial from the top, anticlockwise", FillMethod::Radial360, 2, false, 0.25f, true, false, false, false},
      {"radial from the bottom, three quarters", FillMethod::Radial360, 0, true, 0.75f, true, true, true, false},
      {"radial from the right, half", FillMethod::Radial360, 1, true, 0.5f, false, false, true, true},
      {"radial full", FillMethod::Radial360, 0, true, 1.0f, true, true, true, true},
      {"empty", FillMethod::Radial360, 0, true, 0.0f, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    renderer->BeginFrame(kBlack);
    SpriteDraw d = Sprite("white", {128, 128}, {128, 128});
    d.fill = c.fill;
    d.fillOrigin = c.origin;
    d.fillClockwise = c.clockwise;
    d.fillAmount = c.amount;
    renderer->DrawSprite(d);
    SurfacePtr s = Frame();
    auto lit = [&](int x, int y) { return PixelAt(s.get(), x, y).r > 128; };
    EXPECT_EQ(lit(96, 96), c.topLeft) << c.what;
    EXPECT_EQ(lit(160, 96), c.topRight) << c.what;
    EXPECT_EQ(lit(96, 160), c.bottomLeft) << c.what;
    EXPECT_EQ(lit(160, 160), c.bottomRight) << c.what;
    EXPECT_FALSE(lit(30, 30)) << c.what << ": drawn outside the picture";
  }
}

TEST_F(SdlRendererTest, FlipAndRotationTurnThePicture) {
  // halves: blue on the left, green on the right.
  struct Case {
    const char* what;
    bool flip;
    float rotation;
    Vec2 bluePoint, greenPoint;
  };
  const Case cases[] = {
      {"plain", false, 0.0f, {96, 128}, {160, 128}},
      {"flipped", true, 0.0f, {160, 128}, {96, 128}},
      {"a quarter turn anticlockwise", false, 90.0f, {128, 160}, {128, 96}},
      {"flipped, a quarter turn anticlockwise", true, 90.0f, {128, 96}, {128, 160}},
  };
  for (const Case& c : cases) {
    renderer->BeginFrame(kBlack);
    SpriteDraw d = Sprite("halves", {128, 128}, {128, 128});
    d.flipX = c.flip;
    d.rotation = c.rotation;
    renderer->DrawSprite(d);
    SurfacePtr s = Frame();
    EXPECT_TRUE(Near(PixelAt(s.get(), int(c.bluePoint.x), int(c.bluePoint.y)), {0, 0, 255, 255})) << c.what;
    EXPECT_TRUE(Near(PixelAt(s.get(), int(c.greenPoint.x), int(c.greenPoint.y)), {0, 255, 0, 255})) << c.what;
  }
}

TEST_F(SdlRendererTest, RadialFillKeepsTheTintAndTheRotation) {
  renderer->BeginFrame(kBlack);
  SpriteDraw d = Sprite("white", {128, 128}, {128, 128});
  d.fill = FillMethod::Radial360;
  d.fillOrigin = 2;
  d.fillAmount = 0.25f;
  d.rotation = 90.0f;  // the top-right quarter turns to the top-left
  d.color = Color(0.0f, 0.5f, 1.0f, 1.0f);
  renderer->DrawSprite(d);
  SurfacePtr s = Frame();
  EXPECT_TRUE(Near(PixelAt(s.get(), 96, 96), {0, 128, 255, 255}));
  EXPECT_TRUE(Near(PixelAt(s.get(), 160, 96), {0, 0, 0, 255}));
}

TEST_F(SdlRendererTest, NestedClipsIntersect) {
  auto drawFull = [&] { renderer->DrawRect({0, 0, kSide, kSide}, Color::White()); };
  renderer->BeginFrame(kBlack);
  renderer->PushClip({0, 0, 128, 256});   // left half
  renderer->PushClip({64, 0, 192, 128});  // top right three quarters
  drawFull();                             // only x 64..128, y 0..128
  renderer->PopClip();
  SpriteDraw d = Sprite("white", {128, 200}, {256, 40});
  renderer->DrawSprite(d);  // back to the left half only
  renderer->PopClip();
  SurfacePtr s = Frame();
  auto lit = [&](int x, int y) { return PixelAt(s.get(), x, y).r > 128; };
  EXPECT_TRUE(lit(100, 64));
  EXPECT_FALSE(lit(40, 64));
  EXPECT_FALSE(lit(160, 64));
  EXPECT_FALSE(lit(100, 160));
  EXPECT_TRUE(lit(40, 200));
  EXPECT_FALSE(lit(200, 200));

  // Clips that do not meet leave nothing to draw on; popping brings the drawing back.
  renderer->BeginFrame(kBlack);
  renderer->PushClip({0, 0, 50, 50});
  renderer->PushClip({100, 100, 50, 50});
  drawFull();
  renderer->PopClip();
  renderer->PopClip();
  renderer->PopClip();  // one too many: harmless
  SurfacePtr t = Frame();
  EXPECT_FALSE(PixelAt(t.get(), 25, 25).r > 128);
  EXPECT_FALSE(PixelAt(t.get(), 125, 125).r > 128);
  drawFull();
  SurfacePtr u = Frame();
  EXPECT_TRUE(PixelAt(u.get(), 200, 200).r > 128);
}

TEST_F(SdlRendererTest, MissingOrBrokenPicturesDrawNothingAndAreLoggedOnce) {
  std::vector<std::string> warnings;
  Log::Sink old = Log::SetSink([&](Log::Level level, std::string_view line) {
    if (level != Log::Level::Info) warnings.emplace_back(line);
  });
  for (int frame = 0; frame < 3; ++frame) {
    renderer->BeginFrame(kBlack);
    for (const char* name : {"no/such/picture", "broken", "escape", "../white"}) {
      renderer->DrawSprite(Sprite(name, {128, 128}, {100, 100}));
    }
    SpriteDraw radial = Sprite("no/such/picture", {128, 128}, {100, 100});
    radial.fill = FillMethod::Radial360;
    radial.fillAmount = 0.3f;
    renderer->DrawSprite(radial);
    renderer->EndFrame();
  }
  SurfacePtr s = Frame();
  Log::SetSink(std::move(old));
  EXPECT_TRUE(Near(PixelAt(s.get(), 128, 128), {0, 0, 0, 255}));
  ASSERT_EQ(warnings.size(), 4u);
  EXPECT_NE(warnings[0].find("no/such/picture"), std::string::npos);
  EXPECT_NE(warnings[1].find("broken"), std::string::npos);
}

TEST_F(SdlRendererTest, SvgGetsItsOwnSizeOnceTheSizeSettles) {
  ImageCache& images = renderer->Images();
  // One request per frame; `side` is the texture handed out.
  struct Case {
    float size;
    int rasterisationsAfter;
    int side;
  };
  const Case cases[] = {
      {40, 1, 40},               // first sight: its own size at once
      {40, 1, 40}, {50, 1, 40},  // moving: the 40 texture is close enough
      {70, 2, 96},               // too far: a bucket
      {80, 2, 96},               // the bucket covers it
      {80, 2, 96}, {80, 3, 80},  // held for three frames: its own size
      {40, 3, 40},               // still cached
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "size " << c.size);
    images.BeginFrame();
    const ImageCache::Picture p = images.Get("white", c.size, c.size);
    ASSERT_NE(p.texture, nullptr);
    EXPECT_EQ(images.Rasterisations(), c.rasterisationsAfter) << c.size;
    EXPECT_EQ(p.w, c.side) << c.size;
    EXPECT_TRUE(p.opaque);
  }
  EXPECT_FALSE(images.Get("dot", 64, 64).opaque);  // a circle: transparent corners
  // A PNG has one texture whatever the size.
  images.Get("png/stripes", 30, 30);
  images.Get("png/stripes", 300, 30);
  EXPECT_EQ(images.Rasterisations(), 5);
  EXPECT_EQ(images.Get("png/stripes", 300, 30).w, 16);
}

TEST_F(SdlRendererTest, PictureCacheDropsTheLeastRecentlyUsedWithinItsBudget) {
  constexpr size_t kTexture = 64u * 64u * 4u;
  ImageCache small(window->Renderer(), assets.art, kTexture * 2 + kTexture / 2);
  ASSERT_NE(small.Get("white", 64, 64).texture, nullptr);
  ASSERT_NE(small.Get("halves", 64, 64).texture, nullptr);
  small.Get("white", 64, 64);        // white is the most recent now
  small.Get("alias/white", 64, 64);  // a third texture: halves goes
  EXPECT_EQ(small.TextureCount(), 2u);
  EXPECT_LE(small.TextureBytes(), kTexture * 2 + kTexture / 2);
  EXPECT_EQ(small.Rasterisations(), 3);
  small.Get("white", 64, 64);
  EXPECT_EQ(small.Rasterisations(), 3);
  small.Get("halves", 64, 64);
  EXPECT_EQ(small.Rasterisations(), 4);
}

TEST(ImageCacheBucketTest, RoundsUpToTheNextStepWithinLimits) {
  struct Case {
    float px;
    int side;
  };
  const Case cases[] = {{0.0f, 32},      {-5.0f, 32},  {1.0f, 32},
                        {32.0f, 32},     {32.5f, 64},  {100.0f, 128},
                        {4096.0f, 4096}, {1e9f, 4096}, {std::numeric_limits<float>::quiet_NaN(), 32}};
  for (const Case& c : cases) EXPECT_EQ(ImageCache::Bucket(c.px), c.side) << c.px;
}

}  // namespace
}  // namespace verdant::test
