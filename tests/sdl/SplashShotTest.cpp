/*
 * Plays two launches within one test and checks each stage by reading interface objects and by
 * counting pixels near a colour inside a screen rectangle. OpenSplash loads the splash scene and
 * hands it the callback that builds the main scene, RunUntilMain steps the engine until that scene
 * is active, and Tap advances the guide through pointer input. Both launches share the fixture's
 * storage and preferences, so the save must come before the second OpenSplash, whose date is one
 * hour later.
 */
#include <gtest/gtest.h>

#include <string>

#include "SdlTestSupport.h"
#include "core/GameController.h"
#include "engine/PrefsFile.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "persistence/SaveSystem.h"
#include "platform/headless/FakeHttpClient.h"
#include "platform/headless/TempFolder.h"
#include "platform/posix/PosixStorage.h"
#include "scene/GameContent.h"
#include "scene/MainScene.h"
#include "scene/SplashScene.h"
#include "ui/DialogManager.h"
#include "ui/Guide.h"

namespace verdant::test {
namespace {

// A new player's first launch and a later one through the real renderer: the splash
// (splash.png), the guide's second ring on the first buy button (guide-step.png) and, an hour
// later by the network clock, the idle reward (idle-reward.png).
struct SplashShotTest : GameWindowTest {
  // Declaration order matters: storage takes the folder's path and prefs takes storage's address,
  // and destruction runs in reverse, so the folder goes last.
  TempFolder folder;
  PosixStorage storage{folder.Path()};
  PrefsFile prefs{&storage};
  FakeHttpClient web;
  GameContent content = GameContent::Load(GameContent::DefaultFolder());
  static constexpr const char* kTimeUrl = "http://time.test/";

  void SetUp() override {
    GameWindowTest::SetUp();
    engine->storage = &storage;
    engine->prefs = &prefs;
    engine->http = &web;
    // Replaces the loaded list, leaving the fake client's address as the only time source.
    content.time.urls = {kTimeUrl};
  }
  void TearDown() override {
    engine->http = nullptr;
    GameWindowTest::TearDown();
  }
  void OpenSplash(const std::string& date) {
    // Drops the previous launch's answers, so the second launch cannot read the first date.
    web.Clear();
    web.Serve(kTimeUrl, FakeHttpClient::Answer(200, date), 3);
    engine->LoadScene("Splash", [this](Scene& s) {
      BuildSplashScene(s, content, [this](Scene& main) { BuildMainScene(main, content, false); });
    });
  }
  bool RunUntilMain() {
    // The limit of 600 steps turns a splash that never ends into a failed assertion instead of a
    // hang.
    for (int i = 0; i < 600 && engine->ActiveScene()->Name() != "Main"; ++i) Steps(1);
    return engine->ActiveScene()->Name() == "Main";
  }
  void Tap(const SceneObject& o) {
    engine->Render();  // lays the interface out
    const Rect r = o.GetComponent<RectTransform>()->ScreenRect();
    const Vec2 at{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    engine->GetInput().QueuePointerDown(at);
    // Press and release are queued in separate steps, so each gets an engine step of its own.
    Steps(1);
    engine->GetInput().QueuePointerUp(at);
    Steps(1);
  }
  // Pixels within `tol` of `colour` inside a screen rectangle.
  static int Count(SDL_Surface* s, const Rect& r, Rgba colour, int tol) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y) {
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
        // Layout rectangles may reach past the shot, so the bounds are tested before the pixel is
        // read.
        if (x >= 0 && y >= 0 && x < s->w && y < s->h && Near(PixelAt(s, x, y), colour, tol)) ++n;
      }
    }
    return n;
  }
};

TEST_F(SplashShotTest, TheSplashTheGuidesSecondStepAndTheIdleReward) {
  OpenSplash("Tue, 14 Nov 2023 22:13:20 GMT");
  Steps(20);
  SurfacePtr splash = Shot("splash");
  ASSERT_TRUE(splash);
  // The dark title across the upper half and the hint line near the bottom.
  const Rect upper{0, 0, static_cast<float>(splash->w), splash->h * 0.4f};
  // On a shot 960 pixels high this covers rows 768 to 911.
  const Rect lower{0, splash->h * 0.8f, static_cast<float>(splash->w), splash->h * 0.15f};
  EXPECT_GT(Count(splash.get(), upper, {51, 41, 31, 255}, 30), 500);
  EXPECT_GT(Count(splash.get(), lower, {51, 41, 31, 255}, 30), 200);

  ASSERT_TRUE(RunUntilMain());
  Steps(10);
  Guide* guide = engine->ActiveScene()->FindComponent<Guide>();
  ASSERT_NE(guide, nullptr);
  Tap(guide->circleImage[0]->gameObject());
  Steps(40);  // the shop slides in
  ASSERT_EQ(guide->circleImage[1]->alpha, 1.0f);
  SurfacePtr step = Shot("guide-step");
  ASSERT_TRUE(step);
  const Rect ring = guide->circleImage[1]->gameObject().GetComponent<RectTransform>()->ScreenRect();
  EXPECT_GT(Count(step.get(), ring, {0xFF, 0xD5, 0x4F, 255}, 40), 300) << "the yellow ring round the buy button";

  Tap(guide->circleImage[1]->gameObject());
  Steps(20);
  ASSERT_TRUE(SaveSystem::SaveGame(*GameController::Instance()));

  // An hour later by the network clock.
  OpenSplash("Tue, 14 Nov 2023 23:13:20 GMT");
  ASSERT_TRUE(RunUntilMain());
  Steps(20);
  DialogManager* dialog = DialogManager::Instance();
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(dialog->title->Text(), "Idle Reward");
  // Searching backwards from position 0 can match only at the start, so this tests for a leading
  // plus sign.
  EXPECT_EQ(dialog->content->Text().rfind("+", 0), 0u) << dialog->content->Text();
  SurfacePtr idle = Shot("idle-reward");
  ASSERT_TRUE(idle);
  const Rect panel = dialog->content->gameObject().GetComponent<RectTransform>()->ScreenRect();
  EXPECT_GT(Count(idle.get(), panel, {255, 238, 201, 255}, 12), 1000) << "the dialog's light panel under the text";
  // Looked up afresh, because the earlier pointer belongs to the first launch's scene.
  Guide* later = engine->ActiveScene()->FindComponent<Guide>();
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->circleImage[0]->alpha, 0.0f) << "the guide is done";
}

}  // namespace
}  // namespace verdant::test
