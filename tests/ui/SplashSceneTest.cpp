#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/Scene.h"
#include "persistence/CheckInternetConnection.h"
#include "persistence/Login.h"
#include "platform/headless/FakeHttpClient.h"
#include "platform/headless/HeadlessHost.h"
#include "scene/GameContent.h"
#include "scene/MainScene.h"
#include "scene/SplashScene.h"
#include "engine/SceneObject.h"
#include "engine/SceneSingleton.h"
#include "engine/ui/RichText.h"
#include "ui/DialogManager.h"
#include "ui/Hint.h"
#include "ui/Splash.h"

namespace verdant {
namespace {

// The splash scene as the game opens it, with a scripted web for its time check.
struct SplashSceneFixture : ::testing::Test {
  HeadlessHost host;
  FakeHttpClient web;
  GameContent content = GameContent::Load(GameContent::DefaultFolder());
  Splash* splash = nullptr;
  static constexpr const char* kTimeUrl = "http://time.test/";

  void SetUp() override {
    web.SetClock(&host.clock());
    host.engine().http = &web;
    content.time.urls = {kTimeUrl};
  }
  void Open() {
    host.engine().LoadScene("Splash", [this](Scene& s) {
      BuildSplashScene(s, content, [this](Scene& main) { BuildMainScene(main, content, false); });
    });
    host.Frame();
    splash = host.engine().ActiveScene()->FindComponent<Splash>();
    ASSERT_NE(splash, nullptr);
  }
  std::string Active() { return host.engine().ActiveScene()->Name(); }
  void Tap() {
    const Vec2 size = host.engine().ScreenSize();
    const Vec2 at{size.x * 0.5f, size.y * 0.85f};
    host.input().QueuePointerDown(at);
    host.Frame();
    host.input().QueuePointerUp(at);
    host.Frame();
  }
};

TEST_F(SplashSceneFixture, LetsTheMainSceneInOnlyWhenLoadedAndTheTimeCheckHasEnded) {
  web.Serve(kTimeUrl, FakeHttpClient::Answer(200, "Tue, 14 Nov 2023 22:13:20 GMT"), 150);  // ~2.5 s
  Open();
  EXPECT_FALSE(CheckInternetConnection::completed);
  host.RunFor(0.5);
  Tap();  // before the load has even started
  EXPECT_EQ(Active(), "Splash");
  EXPECT_EQ(host.engine().LoadingScene(), nullptr);
  host.RunFor(1.0);  // past the splash's wait: the main scene is built behind it
  ASSERT_NE(host.engine().LoadingScene(), nullptr);
  ASSERT_TRUE(splash->asyncLoad);
  EXPECT_FLOAT_EQ(splash->asyncLoad->Progress(), 0.9f);
  // Each scene resolves its own managers: the splash does not see the waiting scene's.
  EXPECT_EQ(DialogManager::Find(), nullptr);
  EXPECT_EQ(Login::Find(), nullptr);
  Tap();  // loaded, but the time is not there yet
  EXPECT_EQ(Active(), "Splash");
  host.RunFor(1.0);  // the Date arrives
  ASSERT_TRUE(CheckInternetConnection::completed);
  EXPECT_EQ(CheckInternetConnection::startTimestamp, 1700000000.0);
  Tap();  // now a tap enters at once
  EXPECT_EQ(Active(), "Main");
  EXPECT_EQ(host.engine().LoadingScene(), nullptr);
  ASSERT_NE(DialogManager::Find(), nullptr);
  EXPECT_EQ(&DialogManager::Find()->scene(), host.engine().ActiveScene());
  host.Frames(3);
  EXPECT_EQ(Login::Instance()->startTimestamp, 1700000000.0);  // the splash's time reached the game
}

TEST_F(SplashSceneFixture, BothScenesBuildEveryManagerBeforeAnyoneAsksForOne) {
  SceneSingletonRecord::created.clear();
  web.Serve(kTimeUrl, FakeHttpClient::Answer(200, "Tue, 14 Nov 2023 22:13:20 GMT"), 30);
  Open();
  host.RunFor(2.0);
  ASSERT_EQ(Active(), "Main");
  host.RunFor(5.0);  // the main scene's start, its first income ticks and the idle reward check
  std::string made;
  for (const std::string& name : SceneSingletonRecord::created) made += name + " ";
  EXPECT_TRUE(SceneSingletonRecord::created.empty()) << "made on demand: " << made;
}

TEST_F(SplashSceneFixture, OfflineTheGameStillGetsInHalfASecondAfterItIsReady) {
  Open();  // nobody answers the time address
  host.RunFor(1.2);
  ASSERT_NE(host.engine().LoadingScene(), nullptr);
  EXPECT_TRUE(CheckInternetConnection::completed);
  EXPECT_EQ(Active(), "Splash");
  host.RunFor(0.6);  // the half-second wait
  EXPECT_EQ(Active(), "Main");
  host.Frames(3);
  EXPECT_EQ(Login::Instance()->startTimestamp, 0.0);
}

TEST_F(SplashSceneFixture, AnAddressThatNeverAnswersHoldsTheSplashOnlyUntilItsTimeLimit) {
  web.Hang(kTimeUrl);
  Open();
  host.RunFor(9.0);
  EXPECT_EQ(Active(), "Splash");
  host.RunFor(2.0);  // ten seconds' limit, then half a second
  EXPECT_EQ(Active(), "Main");
}

// Offline with name lookups that hang, every address would wait its own limit; the whole check
// has one, so the player is in the game half a second after it, however many addresses there are.
TEST_F(SplashSceneFixture, SilentAddressesShareOneTimeLimitForTheWholeCheck) {
  const std::vector<std::string> urls = {"http://a.test/", "http://b.test/", "http://c.test/"};
  content.time.urls = urls;
  for (const std::string& u : urls) web.Hang(u);
  Open();
  host.RunFor(9.9);
  EXPECT_EQ(Active(), "Splash");
  host.RunFor(0.7);
  EXPECT_EQ(Active(), "Main");
  std::vector<std::string> asked;  // (the advertisements' connection test uses the web too)
  for (const std::string& u : web.requested) {
    if (std::find(urls.begin(), urls.end(), u) != urls.end()) asked.push_back(u);
  }
  EXPECT_EQ(asked, std::vector<std::string>({"http://a.test/"}));  // the first took the whole limit
}

TEST_F(SplashSceneFixture, ShowsOneOfTheConfiguredHints) {
  Open();
  Hint* hint = host.engine().ActiveScene()->FindComponent<Hint>();
  ASSERT_NE(hint, nullptr);
  ASSERT_FALSE(content.splash.hints.empty());
  const std::string& shown = hint->hintText->Text();
  EXPECT_NE(std::find(content.splash.hints.begin(), content.splash.hints.end(), shown), content.splash.hints.end())
      << shown;
  for (int i = 0; i < 200; ++i) {
    const int32_t k = hint->RandomHint();
    ASSERT_GE(k, 0);
    ASSERT_LT(k, static_cast<int32_t>(content.splash.hints.size()));
  }
}

TEST(HintTest, AnEmptyListLeavesTheLineAlone) {
  HeadlessHost host;
  Hint* hint = nullptr;
  host.engine().LoadScene("Hints", [&hint](Scene& s) {
    SceneObject* o = s.CreateObject("Hint");
    o->AddComponent<RichText>()->SetText("as laid out");
    hint = o->AddComponent<Hint>();
  });
  host.Frame();
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->RandomHint(), 0);
  EXPECT_EQ(hint->hintText->Text(), "as laid out");
}

}  // namespace
}  // namespace verdant
