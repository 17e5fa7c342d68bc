// The desktop host runs one frame per call: what a browser's animation-frame callback or a
// phone's activity drives, the desktop loop drives the same way.
#include <gtest/gtest.h>

#include <filesystem>

#include "SdlTestSupport.h"
#include "engine/Component.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/headless/TempFolder.h"
#include "platform/sdl/SdlHost.h"
#include "scene/GameContent.h"
#include "scene/MainScene.h"

namespace verdant::test {
namespace {

// Counts the frames the scene is updated in.
class FrameCounter : public Component {
 public:
  void OnUpdate() override { ++updates; }
  int updates = 0;
};

SdlHostConfig HiddenConfig(const TempFolder& dir) {
  SdlHostConfig config;
  config.window.width = 128;
  config.window.height = 128;
  config.window.software = true;
  config.window.hidden = true;
  config.assetsDir = FixtureAssets();
  config.dataDir = dir.Path() / "data";
  config.audio = false;
  return config;
}

TEST(SdlHostTest, EachFrameCallStepsOnceWhileCapturingAndTheLastOneEndsTheGame) {
  TempFolder dir;
  SdlHostConfig config = HiddenConfig(dir);
  config.captureFrames = 3;
  config.capturePath = dir.Path() / "shot.png";
  SdlHost host(std::move(config));
  std::string error;
  ASSERT_TRUE(host.Init(error)) << error;
  FrameCounter* counter = nullptr;
  host.Start([&counter](Scene& s) { counter = s.CreateObject("Counter")->AddComponent<FrameCounter>(); });
  ASSERT_NE(counter, nullptr);

  EXPECT_TRUE(host.Frame());
  EXPECT_EQ(counter->updates, 1);
  EXPECT_EQ(host.SecondsBeforeNextFrame(), 0.0);  // a capture never waits
  EXPECT_TRUE(host.Frame());
  EXPECT_EQ(counter->updates, 2);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "shot.png"));
  EXPECT_FALSE(host.Frame());  // the third frame is the captured one
  EXPECT_EQ(counter->updates, 3);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.Path() / "shot.png"));
  EXPECT_FALSE(host.Frame());  // over: nothing more is stepped
  EXPECT_EQ(counter->updates, 3);
  EXPECT_EQ(host.Finish(), 0);
}

TEST(SdlHostTest, AQuitEndsTheFramesAndFinishKeepsThePreferences) {
  TempFolder dir;
  SdlHost host(HiddenConfig(dir));
  std::string error;
  ASSERT_TRUE(host.Init(error)) << error;
  host.Start([](Scene& s) { s.CreateObject("Empty"); });
  EXPECT_TRUE(host.Frame());
  EXPECT_GE(host.SecondsBeforeNextFrame(), 0.0);
  EXPECT_LE(host.SecondsBeforeNextFrame(), 1.0 / 60.0 + 1e-9);  // at most one frame's time
  host.prefs().SetInt("SFXVolume", 3);
  host.engine().Quit();
  EXPECT_FALSE(host.Frame());
  EXPECT_EQ(host.Finish(), 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.Path() / "data" / "prefs.txt"));
}

// Dragging the window's edge (or turning a phone) re-fits the game at once: the window's resize
// event gives the engine the new size, and the top bar and the garden follow on the next frame.
TEST(SdlHostTest, AResizedWindowIsFittedAgainOnTheNextFrame) {
  TempFolder dir;
  SdlHostConfig config = HiddenConfig(dir);
  config.window.width = 540;
  config.window.height = 960;
  config.window.hidden = false;  // a shown window gets its resize events from the display
  config.assetsDir = std::filesystem::path(VERDANT_SOURCE_DIR) / "assets";
  SdlHost host(std::move(config));
  std::string error;
  ASSERT_TRUE(host.Init(error)) << error;
  const GameContent content = GameContent::Load(GameContent::DefaultFolder());
  host.Start([&](Scene& s) { BuildMainScene(s, content, false); });
  ASSERT_TRUE(host.Frame());
  Scene* scene = host.engine().ActiveScene();
  ASSERT_NE(scene, nullptr);
  SceneObject* bar = scene->Find("HUD")->FindChild("TopBar");
  ASSERT_NE(bar, nullptr);
  auto* barRect = bar->GetComponent<RectTransform>();

  SDL_SetWindowSize(host.window().Window(), 360, 780);
  for (int i = 0; i < 120 && host.engine().ScreenSize().y != 780.0f; ++i) {
    ASSERT_TRUE(host.Frame());
    SDL_Delay(5);
  }
  ASSERT_EQ(host.engine().ScreenSize(), (Vec2{360, 780})) << "the resize reached the engine";
  ASSERT_TRUE(host.Frame());
  if (Canvas* c = barRect->GetCanvas()) c->Layout();
  EXPECT_NEAR(barRect->ScreenRect().y, 4.0f, 0.5f) << "12 reference pixels at a third of the size";
  EXPECT_NEAR(scene->MainCamera()->ViewRect().w, 5.625f, 1e-3f) << "the garden keeps its width";
  host.engine().Quit();
  EXPECT_FALSE(host.Frame());
  EXPECT_EQ(host.Finish(), 0);
}

}  // namespace
}  // namespace verdant::test
