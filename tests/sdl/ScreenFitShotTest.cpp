#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "garden/GardenUI.h"
#include "scene/GameContent.h"
#include "scene/MainScene.h"

namespace verdant::test {
namespace {

struct ShotCase {
  const char* name;
  int width;
  int height;
};

void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.name; }

// The pixels where two frames differ: what one object drew. Inclusive bounds; empty when none.
struct Region {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  bool Empty() const { return x1 < x0; }
};

Region Differences(SDL_Surface* a, SDL_Surface* b) {
  Region r;
  r.x0 = a->w;
  r.y0 = a->h;
  for (int y = 0; y < a->h; ++y) {
    for (int x = 0; x < a->w; ++x) {
      if (Near(PixelAt(a, x, y), PixelAt(b, x, y), 8)) continue;
      r.x0 = std::min(r.x0, x);
      r.y0 = std::min(r.y0, y);
      r.x1 = std::max(r.x1, x);
      r.y1 = std::max(r.y1, y);
    }
  }
  return r;
}

void CollectNamed(SceneObject* root, const std::string& name, std::vector<SceneObject*>& out) {
  for (Transform* ch : root->transform().Children()) {
    if (ch->Owner()->Name() == name) out.push_back(ch->Owner());
    CollectNamed(ch->Owner(), name, out);
  }
}

// The real main scene in a real window of each shape a player may have: the top bar drawn on
// the top edge, the footer on the bottom edge, the garden's first row whole between them, and
// the sky behind every pixel of the window's edges. Each frame is written to
// screen-fit-WxH.png for people to look at.
class ScreenFitShotTest : public GameWindowTest, public ::testing::WithParamInterface<ShotCase> {
 protected:
  ScreenFitShotTest() {
    windowWidth = GetParam().width;
    windowHeight = GetParam().height;
  }
  // A frame of what the scene shows now. The renderer prepares copies of pictures it keeps
  // drawing at one size, a step that may move an edge pixel a shade; a few frames of the same
  // picture let it settle, so two frames differ only where the scene does.
  SurfacePtr Grab() {
    for (int i = 0; i < 3; ++i) engine->Render();
    SurfacePtr frame = renderer->ReadFrame();
    EXPECT_TRUE(frame);
    return frame;
  }
  // What `object` draws: the frame with it against the frame without it.
  Region DrawnBy(SceneObject* object) {
    SurfacePtr with = Grab();
    if (!with) return {};
    object->SetActive(false);
    SurfacePtr without = Grab();
    object->SetActive(true);
    return without ? Differences(with.get(), without.get()) : Region{};
  }
};

TEST_P(ScreenFitShotTest, BarsOnTheEdgesTheFirstRowWholeAndSkyEverywhere) {
  const ShotCase c = GetParam();
  const int w = c.width;
  const int h = c.height;
  ASSERT_EQ(renderer->OutputSize(), (Vec2{static_cast<float>(w), static_cast<float>(h)})) << "the window's size";
  const GameContent content = GameContent::Load(GameContent::DefaultFolder());
  engine->LoadScene("Main", [&](Scene& s) { BuildMainScene(s, content); });
  Steps(90);  // the start-up counts settle
  Scene* scene = engine->ActiveScene();
  ASSERT_NE(scene, nullptr);
  SceneObject* hud = scene->Find("HUD");
  ASSERT_NE(hud, nullptr);
  SceneObject* topBar = hud->FindChild("TopBar");
  SceneObject* footer = hud->FindChild("Footer");
  ASSERT_NE(topBar, nullptr);
  ASSERT_NE(footer, nullptr);
  // The first-run guide's ring reaches past the footer's edge; it comes and goes, the bar stays.
  std::vector<SceneObject*> rings;
  CollectNamed(footer, "GuideCircle", rings);
  for (SceneObject* r : rings) r->SetActive(false);

  Grab();
  SurfacePtr frame = Shot(("screen-fit-" + std::string(c.name)).c_str());
  ASSERT_TRUE(frame);
  // Both bars are drawn 12 reference pixels from their edge at a scale that fits 1080x1920.
  const float k = std::min(static_cast<float>(w) / 1080.0f, static_cast<float>(h) / 1920.0f);
  const int margin = static_cast<int>(std::ceil(12.0f * k)) + 2;

  const Region bar = DrawnBy(topBar);
  ASSERT_FALSE(bar.Empty());
  EXPECT_LE(bar.y0, margin) << "the top bar touches the top edge";
  EXPECT_NEAR((bar.x0 + bar.x1) / 2.0, w / 2.0, 3.0) << "centred";
  EXPECT_GE(bar.x0, 0);

  const Region foot = DrawnBy(footer);
  ASSERT_FALSE(foot.Empty());
  EXPECT_GE(foot.y1, h - 1 - margin) << "the footer touches the bottom edge";
  EXPECT_NEAR((foot.x0 + foot.x1) / 2.0, w / 2.0, 3.0) << "centred";

  // The garden's first row with nothing of the interface over it: not cut at either side, and
  // between the bars.
  GardenUI* garden = GardenUI::Instance();
  ASSERT_NE(garden, nullptr);
  hud->SetActive(false);
  const Region row = DrawnBy(&garden->gameObject());
  hud->SetActive(true);
  ASSERT_FALSE(row.Empty());
  EXPECT_GT(row.x0, 0) << "the leftmost plot is cut";
  EXPECT_LT(row.x1, w - 1) << "the rightmost plot is cut";
  EXPECT_LT(row.y1, foot.y0) << "the footer covers the row";
  EXPECT_GT(row.y0, bar.y1) << "the top bar covers the row";

  // With a background nothing in the game uses, no pixel of the window's edges shows it.
  Camera* cam = scene->MainCamera();
  ASSERT_NE(cam, nullptr);
  cam->backgroundColor = Color(1.0f, 0.0f, 1.0f, 1.0f);
  SurfacePtr edges = Grab();
  ASSERT_TRUE(edges);
  const Rgba magenta{255, 0, 255, 255};
  int bareEdge = 0;
  for (int x = 0; x < w; ++x) {
    bareEdge += Near(PixelAt(edges.get(), x, 0), magenta, 40) ? 1 : 0;
    bareEdge += Near(PixelAt(edges.get(), x, h - 1), magenta, 40) ? 1 : 0;
  }
  for (int y = 0; y < h; ++y) {
    bareEdge += Near(PixelAt(edges.get(), 0, y), magenta, 40) ? 1 : 0;
    bareEdge += Near(PixelAt(edges.get(), w - 1, y), magenta, 40) ? 1 : 0;
  }
  EXPECT_EQ(bareEdge, 0) << "edge pixels without sky";
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenFitShotTest,
                         ::testing::Values(ShotCase{"360x640", 360, 640}, ShotCase{"360x780", 360, 780},
                                           ShotCase{"412x915", 412, 915}, ShotCase{"540x960", 540, 960},
                                           ShotCase{"768x1024", 768, 1024}, ShotCase{"1920x1080", 1920, 1080}),
                         [](const ::testing::TestParamInfo<ShotCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace verdant::test
