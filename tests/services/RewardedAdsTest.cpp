/*
 * Follows the rewarded advertisement placements through connection test, load, view, reward and
 * reload. The fixture's tests run the main scene, where five placements share the test unit; two
 * further tests build a small scene by hand, one without addresses and one in real mode. The ads
 * object records what was created and loaded, http records which addresses were asked, and host
 * moves time forward. A placement must be loaded before WatchAd, and the events of a view arrive
 * in the frame loop, so a test runs frames before it looks at the effect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "boosters/ScarecrowBooster.h"
#include "persistence/CheckInternetConnection.h"
#include "persistence/Login.h"
#include "persistence/SaveSamples.h"
#include "platform/headless/FakeHttpClient.h"
#include "services/AdSceneFixture.h"
#include "ui/ReportUI.h"

namespace verdant {
namespace {

using RewardedAds = AdSceneFixture;

// How many advertisements the placement of that ad unit has created so far.
int Created(const LocalAdSdk& ads, const std::string& unit) {
  int n = 0;
  // The list has one entry for each advertisement created, so a unit that is shared or reloaded
  // appears several times.
  for (const std::string& u : ads.createdUnits) n += u == unit ? 1 : 0;
  return n;
}

TEST_F(RewardedAds, EachPlacementLoadsAfterTheConnectionTestAndTwoSeconds) {
  host.Frame();
  // Test mode: every placement asks for the network's test unit with the configured request.
  EXPECT_EQ(gold->adUnitId, content.ads.testAdUnitId);
  EXPECT_FALSE(ads.initialized) << "test mode does not initialise the network";
  ASSERT_TRUE(RunUntil([&] { return ads.loadsStarted == 5; }, 5.0));
  EXPECT_NEAR(RealTime(), 2.0, 0.1);  // the test's answer takes a frame, then 2 s
  EXPECT_FALSE(gold->IsLoaded());
  ASSERT_TRUE(RunUntil([&] { return gold->IsLoaded(); }, 2.0));
  // The load started at 2.0 s and the network takes 0.5 s to answer, which makes 2.5 s.
  EXPECT_NEAR(RealTime(), 2.5, 0.1);
  const AdRequest& r = ads.requests.front();
  EXPECT_EQ(r.testDevices, content.ads.testDeviceIds);
  EXPECT_EQ(r.keywords, (std::vector<std::string>{"game", ""}));
  EXPECT_EQ(r.extras.at("npa"), "1");
  EXPECT_TRUE(r.tagForChildDirectedTreatment);
  // Five placements, one advertisement each, each testing the connection on its own.
  EXPECT_EQ(ads.createdUnits.size(), 5u);
  // (The launch's network time check asks addresses of its own.)
  const auto& tests = content.ads.connectivityUrls;
  // Five requests for five placements also shows that the first address was enough: a second try
  // by any of them would raise the count.
  EXPECT_EQ(
      std::count_if(http.requested.begin(), http.requested.end(),
                    [&](const std::string& u) { return std::find(tests.begin(), tests.end(), u) != tests.end(); }),
      5);
}

TEST_F(RewardedAds, AFailedLoadIsRetriedAfterTenSecondsTheTestAndTwoSeconds) {
  // Enough failures for the first load of each of the five placements; the retries then succeed.
  ads.FailLoads(5, "No fill");
  ASSERT_TRUE(RunUntil([&] { return ads.loadsStarted == 5; }, 5.0));
  // The load starts at 2.0 s and fails 0.5 s later, so the waiting routine is first seen at about
  // 2.5 s.
  ASSERT_TRUE(RunUntil([&] { return gold->IsLoadRoutineRunning(); }, 2.0)) << "the retry waits";
  const double failedAt = RealTime();
  EXPECT_NEAR(failedAt, 2.5, 0.1);
  // A second failure while the retry waits starts no second routine.
  ads.Emit(gold->rewardedAd, LocalAdSdk::Event::FailedToLoad, "again");
  host.Frame();
  ASSERT_TRUE(RunUntil([&] { return gold->IsLoaded(); }, 20.0));
  // 10 s of waiting, 2 s after the connection test and 0.5 s of loading: 12.5 s from failure to
  // loaded.
  EXPECT_NEAR(RealTime() - failedAt, 10.0 + 2.0 + 0.5, 0.1);
  // Long enough for a second routine, had the repeated failure started one, to load again and push
  // the counts past 10.
  host.RunFor(15.0);
  EXPECT_EQ(Created(ads, gold->adUnitId), 10) << "five placements sharing the test unit, each created twice";
  EXPECT_EQ(ads.loadsStarted, 10) << "one retry per placement, not one per failure";
}

TEST_F(RewardedAds, TheConnectionTestTriesTheAddressesInOrderAndNeedsHeaders) {
  const std::vector<std::string>& urls = content.ads.connectivityUrls;
  ASSERT_GE(urls.size(), 2u);
  // Otherwise their requests would mix with the ones counted below.
  host.RunFor(3.0);  // the placements' own tests are done
  // A good status but no headers, which the connection test must treat as a failed address.
  HttpResponse noHeaders;
  noHeaders.isError = false;
  noHeaders.status = 200;
  struct Case {
    HttpResponse first;
    bool second;  // whether the second address answers well
    bool connected;
  };
  // In the first row the 500 sends the test on to the second address, whose 200 connects: two
  // requests. In the third row the first address is enough, so the second one's 404 is never seen:
  // one request. In the last row both fail and the result is not connected.
  const std::vector<Case> cases = {
      {FakeHttpClient::Answer(500), true, true},
      {noHeaders, true, true},
      {FakeHttpClient::Answer(200), false, true},
      {FakeHttpClient::Answer(503), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "first answer " << c.first.status << (c.first.isError ? " (error)" : "")
                                      << ", second " << (c.second ? "answers" : "fails"));
    http.Serve(urls[0], c.first);
    if (c.second) http.Serve(urls[1], FakeHttpClient::Answer(200));
    else http.Serve(urls[1], FakeHttpClient::Answer(404));
    // Starts at the opposite of the expected result, so a test that never writes the flag cannot
    // pass.
    gold->isInternetConnected = !c.connected;
    http.requested.clear();
    gold->StartRoutine(gold->CheckInternetConnection());
    host.Frames(3);
    EXPECT_EQ(gold->isInternetConnected, c.connected) << c.first.status;
    EXPECT_EQ(http.requested.front(), urls[0]);
    // The second address is asked only after the first gave an error or came without headers.
    EXPECT_EQ(http.requested.size(), c.first.isError || !c.first.HasHeaders() ? 2u : 1u);
  }
}

TEST(RewardedAdsWithoutAddresses, TheConnectionTestAlwaysFailsAndNothingIsEverLoaded) {
  HeadlessHost host;
  FakeHttpClient http;
  LocalAdSdk ads{LocalAdSdk::Settings{0.5, 5.0}};
  host.engine().http = &http;
  host.engine().ads = &ads;
  GoogleGoldRewardAds* placement = nullptr;
  host.engine().LoadScene("ads", [&](Scene& s) {
    SceneObject* base = s.CreateObject("GoogleAdsManager");
    base->SetTag("GoogleAdsManager");
    base->AddComponent<GoogleAdsManager>()->testAdUnitId = "unit";  // and no addresses
    SceneObject* o = s.CreateObject("GoogleGoldRewardAds");
    o->SetTag("GoogleGoldRewardAds");
    placement = o->AddComponent<GoogleGoldRewardAds>();
  });
  // Covers several rounds of the 10 s retry, so the zero loads below cannot be a first load that
  // is merely not due yet.
  host.RunFor(60.0);
  EXPECT_EQ(placement->adUnitId, "unit");
  EXPECT_TRUE(placement->urls.empty());
  EXPECT_EQ(ads.loadsStarted, 0);
  EXPECT_TRUE(http.requested.empty());
  EXPECT_FALSE(placement->IsLoaded());
  EXPECT_FALSE(placement->isInternetConnected);
  EXPECT_TRUE(placement->IsLoadRoutineRunning()) << "it keeps testing every 10 s";
  // The engine holds plain pointers to http and ads. Both are declared after host and so destroyed
  // before it, and clearing the pointers keeps the host's teardown from reaching them.
  host.engine().http = nullptr;
  host.engine().ads = nullptr;
}

TEST(RewardedAdsRealMode, TheNetworkIsInitialisedAndEachPlacementUsesItsOwnUnit) {
  HeadlessHost host;
  FakeHttpClient http;
  LocalAdSdk ads{LocalAdSdk::Settings{0.5, 5.0}};
  http.Serve("http://up.test/", FakeHttpClient::Answer(204));
  host.engine().http = &http;
  host.engine().ads = &ads;
  GoogleGoldRewardAds* gold = nullptr;
  GoogleRubyRewardAds* ruby = nullptr;
  host.engine().LoadScene("ads", [&](Scene& s) {
    SceneObject* gc = s.CreateObject("GameController");
    gc->SetTag("GameController");
    // This is what switches the placements to real mode: their own units and an initialised
    // network, where the main scene's tests expect the shared test unit and no initialisation.
    gc->AddComponent<GameController>()->adMode = AdMode::RealMode;
    SceneObject* base = s.CreateObject("GoogleAdsManager");
    base->SetTag("GoogleAdsManager");
    auto* b = base->AddComponent<GoogleAdsManager>();
    b->appId = "app-1";
    b->testAdUnitId = "test-unit";
    b->urls = {"http://up.test/"};
    SceneObject* g = s.CreateObject("GoogleGoldRewardAds");
    g->SetTag("GoogleGoldRewardAds");
    gold = g->AddComponent<GoogleGoldRewardAds>();
    gold->realAdUnitId = "gold-unit";
    SceneObject* r = s.CreateObject("GoogleRubyRewardAds");
    r->SetTag("GoogleRubyRewardAds");
    ruby = r->AddComponent<GoogleRubyRewardAds>();
    ruby->realAdUnitId = "ruby-unit";
  });
  // Past the 2 s wait and the 0.5 s load, so both placements are loaded by now.
  host.RunFor(3.0);
  EXPECT_TRUE(ads.initialized);
  EXPECT_EQ(ads.appId, "app-1");
  EXPECT_EQ(gold->urls, std::vector<std::string>{"http://up.test/"}) << "taken from the base object";
  // The base object's test unit is set as well but must not be requested.
  EXPECT_EQ(ads.createdUnits, (std::vector<std::string>{"gold-unit", "ruby-unit"}));
  EXPECT_TRUE(gold->IsLoaded());
  EXPECT_TRUE(ruby->IsLoaded());
  host.engine().http = nullptr;
  host.engine().ads = nullptr;
}

TEST_F(RewardedAds, NothingOnGameTimeMovesWhileTheCardShowsAndItTakesEveryTouchAndBack) {
  WaitForAds();
  BuyAndPlantFirst();
  host.RunFor(3.0);  // the butterfly and the income are under way
  // Taken while game time still runs; the checks during the view compare with these values.
  const double t0 = Now();
  const int64_t gold0 = player->gold;
  const Vec3 fly0 = goldenFly->transform().Position();
  gold->WatchAd();
  host.Frame();  // "opening" arrives in the frame loop
  ASSERT_TRUE(ads.Showing());
  EXPECT_TRUE(Paused());
  EXPECT_TRUE(host.audio().IsPaused());
  host.RunFor(3.0);
  host.input().QueueBackReleased();
  host.Frame();
  Press(levelUpButton);  // a touch on the garden's interface
  // Touches the place on the screen where the first slot stands, to show that the card keeps the
  // tap from the plant.
  PressAt(cam->WorldToScreenPoint(Slot(0)->transform().Position().XY()));
  // Exact equality is meant: game time must stand still, not just run slowly.
  EXPECT_EQ(Now(), t0);
  EXPECT_EQ(player->gold, gold0) << "no income tick, no tap";
  EXPECT_EQ(goldenFly->transform().Position(), fly0);
  EXPECT_NE(Text(ReportUI::Instance()->report), "Press Back again to quit");
  EXPECT_FALSE(dialog->IsOpen());
  // A little over 3 s of the 5 s view have passed, so just under 2 s are left.
  EXPECT_EQ(ads.CountdownText(RealTime()), "Reward in 2 s");
  // The card is drawn over the whole window, after the game: its countdown, its close button.
  host.Render();
  const auto& texts = host.renderer().texts;
  ASSERT_FALSE(texts.empty());
  // The last text drawn lies on top, so this also checks that the card comes after the game's own
  // interface.
  EXPECT_EQ(texts.back(), "Reward in 2 s");
  const Vec2 window = host.renderer().OutputSize();
  bool shade = false;
  for (const auto& r : host.renderer().filledRects) {
    shade |= r.rect.x == 0 && r.rect.y == 0 && r.rect.w == window.x && r.rect.h == window.y && r.color.a > 0.9f;
  }
  EXPECT_TRUE(shade) << "a nearly opaque shade covers the window";
  EXPECT_EQ(host.renderer().sprites.back().sprite, "icon/close");
  // Closed early: time and sound come back, no reward, the next advertisement loads at once.
  int rewarded = 0;
  gold->AssignOnReward([&] { ++rewarded; });
  // Counted before closing, because the close itself creates the next advertisement.
  const int created = static_cast<int>(ads.createdUnits.size());
  CloseAd();
  EXPECT_FALSE(ads.Showing());
  EXPECT_FALSE(Paused());
  EXPECT_FALSE(host.audio().IsPaused());
  EXPECT_EQ(rewarded, 0);
  EXPECT_EQ(static_cast<int>(ads.createdUnits.size()), created + 1);
  // One second is enough for the 0.5 s load but not for the 2 s wait that comes before a first
  // load, so the reload has to skip that wait.
  EXPECT_TRUE(RunUntil([&] { return gold->IsLoaded(); }, 1.0));
  host.RunFor(1.0);
  EXPECT_GT(Now(), t0 + 0.9);
  EXPECT_GT(player->gold, gold0);
}

TEST_F(RewardedAds, AShowThatFailsAfterOpeningTakesTheClosedPath) {
  WaitForAds();
  // Has to be set before WatchAd, as it applies to the next show.
  ads.FailNextShow();
  const int created = static_cast<int>(ads.createdUnits.size());
  gold->WatchAd();
  host.Frame();
  // The opening would have paused time and sound, so the failure has to undo both, just as a close
  // does.
  EXPECT_FALSE(Paused()) << "game time runs on";
  EXPECT_FALSE(host.audio().IsPaused());
  EXPECT_FALSE(gold->IsShowing());
  EXPECT_EQ(static_cast<int>(ads.createdUnits.size()), created + 1) << "the next one is loading";
  const double t = Now();
  // Nearly all of this must count as game time, which rules out a pause that comes back later.
  host.RunFor(301.0);
  EXPECT_GT(Now(), t + 300.0);
}

TEST_F(RewardedAds, TheSpinTicketPlacementKeepsItsCallbackTheOthersUseItOnce) {
  auto* spin = GoogleSpinTicketRewardAds::Instance();
  WaitForAds();
  // WaitForAds covers the gold, ruby and level-up placements only, so this one is awaited
  // separately.
  ASSERT_TRUE(RunUntil([&] { return spin->IsLoaded(); }, 2.0));
  int tickets = 0, doubled = 0;
  // Both callbacks are assigned once, before two views of each placement. The ticket callback
  // fires in both views and gives 2; the level-up callback is dropped after its first use and
  // gives 1.
  spin->AssignOnReward([&] { ++tickets; });
  levelUp->AssignOnReward([&] { ++doubled; });
  for (int view = 0; view < 2; ++view) {
    // Closing starts a reload, so the second round has to wait until both placements are loaded
    // again.
    ASSERT_TRUE(RunUntil([&] { return spin->IsLoaded() && levelUp->IsLoaded(); }, 2.0));
    for (GoogleAdsManager* p : std::initializer_list<GoogleAdsManager*>{spin, levelUp}) {
      p->WatchAd();
      // The reward is earned after 5 s; the limit of 6 s leaves some room. Closing before that
      // would earn nothing.
      ASSERT_TRUE(RunUntil([&] { return ads.CountdownText(RealTime()) == "Reward earned"; }, 6.0));
      CloseAd();
    }
  }
  EXPECT_EQ(tickets, 2);
  EXPECT_EQ(doubled, 1);
  EXPECT_FALSE(levelUp->OnRewardUserCallback);
}

TEST_F(RewardedAds, TheLevelUpX2WorksWithTheStandIn) {
  WaitForAds();
  FillExp();
  ASSERT_TRUE(Press(levelUpButton));
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_TRUE(dialogSecond->IsInteractable());
  ASSERT_TRUE(Press(dialogSecond));
  host.Frame();
  ASSERT_TRUE(ads.Showing());
  ASSERT_TRUE(RunUntil([&] { return ads.CountdownText(RealTime()) == "Reward earned"; }, 6.0));
  CloseAd();
  EXPECT_EQ(Text(dialog->content), "+1.5K <sprite=1>\n+40 <sprite=8>");
  EXPECT_FALSE(dialog->secondButton->ActiveSelf());
  // Read after the advertisement has closed, so the checks below show that the OK button pays out
  // the doubled reward.
  const int64_t gold0 = player->gold, ruby0 = player->ruby;
  ASSERT_TRUE(Press(dialogOK));
  EXPECT_EQ(player->gold, gold0 + 1500);
  EXPECT_EQ(player->ruby, ruby0 + 40);
  EXPECT_EQ(player->level, 2);
}

// The dialog's advertisement button after an advertisement closed early: not live while the
// next one loads, live again once it has, and then it shows it.
TEST_F(RewardedAds, TheAdvertisementButtonWorksAgainAfterAnEarlyClose) {
  struct Case {
    const char* name;
    std::function<void()> open;
    GoogleAdsManager* placement;
    std::string doubled;
  };
  // The cases share one scene and run in order, each leaving the dialog closed and its reward
  // taken, which is why both slot cases can use slot 0. The advertisement turns 1500 gold into
  // 4500, but 55 ruby into 110.
  const Case cases[] = {
      {"a gold reward slot",
       [&] {
         Store(RewardType::Gold, 1500);
         ASSERT_TRUE(Press(SlotButton(0)));
       },
       gold, "+4.5K <sprite=1>"},
      {"a ruby reward slot",
       [&] {
         Store(RewardType::Ruby, 55);
         ASSERT_TRUE(Press(SlotButton(0)));
       },
       ruby, "+110 <sprite=8>"},
      {"the level-up dialog",
       [&] {
         FillExp();
         ASSERT_TRUE(Press(levelUpButton));
       },
       levelUp, "+1.5K <sprite=1>\n+40 <sprite=8>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before closed its last advertisement just now, and its placement may still be
    // loading the next.
    WaitForAds();
    c.open();
    // An ASSERT that fails inside open() leaves only the lambda, so the dialog is checked again
    // here.
    ASSERT_TRUE(dialog->IsOpen());
    // Two early closes in a row show that the button recovers each time, not just once.
    for (int early = 0; early < 2; ++early) {
      ASSERT_TRUE(dialogSecond->IsInteractable());
      ASSERT_TRUE(Press(dialogSecond));
      ASSERT_TRUE(RunUntil([&] { return ads.Showing(); }, 0.5));
      // 1 s of the 5 s needed, so the close gives no reward and the x2 button has to stay.
      host.RunFor(1.0);
      CloseAd();
      EXPECT_FALSE(ads.Showing());
      EXPECT_TRUE(dialog->secondButton->ActiveSelf());
      EXPECT_FALSE(dialogSecond->IsInteractable()) << "nothing to show until the next one loads";
      ASSERT_TRUE(RunUntil([&] { return c.placement->IsLoaded(); }, 2.0));
    }
    ASSERT_TRUE(dialogSecond->IsInteractable());
    ASSERT_TRUE(Press(dialogSecond));
    ASSERT_TRUE(RunUntil([&] { return ads.Showing(); }, 0.5));
    ASSERT_TRUE(RunUntil([&] { return ads.CountdownText(RealTime()) == "Reward earned"; }, 6.0));
    CloseAd();
    EXPECT_EQ(Text(dialog->content), c.doubled);
    EXPECT_FALSE(dialog->secondButton->ActiveSelf());
    ASSERT_TRUE(Press(dialogOK));
    EXPECT_FALSE(dialog->IsOpen());
  }
}

// A launch whose network time answers only while the level-up advertisement plays, as the
// browser's main scene asks for it itself: the idle reward waits for the level-up dialog.
struct IdleRewardDuringAnAdvertisement : AdSceneFixture {
  IdleRewardDuringAnAdvertisement() {
    // The save's login time is the start of the idle period, so it must be in the options before
    // the fixture launches the game.
    GameData g = samples::NewGame();
    g.loginData = LoginData{1700000000.0};  // Tue, 14 Nov 2023 22:13:20 GMT
    options.save = g;
  }
  void SetUp() override {
    // Two hours later, answered after 200 frames: the advertisement is up by then.
    ASSERT_FALSE(content.time.urls.empty());
    // Must be in place before the base SetUp, since the launch asks for the time. At 60 fps, 200
    // frames are about 3.3 s.
    http.Serve(content.time.urls[0], FakeHttpClient::Answer(200, "Wed, 15 Nov 2023 00:13:20 GMT"), 200);
    AdSceneFixture::SetUp();
  }
};

TEST_F(IdleRewardDuringAnAdvertisement, WaitsUntilTheLevelUpDialogIsTaken) {
  ScarecrowBooster::Instance()->SetTotalAmount(3);
  WaitForAds();
  FillExp();
  ASSERT_TRUE(Press(levelUpButton));
  ASSERT_TRUE(Press(dialogSecond));
  ASSERT_TRUE(RunUntil([&] { return ads.Showing(); }, 0.5));
  ASSERT_TRUE(RunUntil([&] { return ads.CountdownText(RealTime()) == "Reward earned"; }, 6.0));
  CloseAd();
  // The time answer must have arrived while the level-up dialog is still open; otherwise the
  // checks below would not show that the idle reward waits.
  ASSERT_TRUE(RunUntil([&] { return CheckInternetConnection::completed; }, 2.0));
  host.RunFor(0.5);
  ASSERT_GT(Login::Instance()->startTimestamp, 0.0) << "the Date was read";
  EXPECT_EQ(Text(dialog->title), "Level Up Reward");
  EXPECT_EQ(Text(dialog->content), "+1.5K <sprite=1>\n+40 <sprite=8>");
  EXPECT_EQ(Text(dialog->firstButtonText), "Get");
  const int64_t gold0 = player->gold;
  ASSERT_TRUE(Press(dialogOK));
  EXPECT_EQ(player->gold, gold0 + 1500) << "the doubled level-up reward";
  // Gives the waiting reward time to open its own dialog after the first one closes.
  host.Frames(2);
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(Text(dialog->title), "Idle Reward");
  // The two hours are 7200 s, and with the amount of 3 set above, 7200 * 3 = 21600, shown as
  // 21.6K.
  EXPECT_EQ(Text(dialog->content), "+21.6K <sprite=1>");
  EXPECT_EQ(Text(dialog->firstButtonText), "OK");
  ASSERT_TRUE(Press(dialogOK));
  // Measured from the same starting gold as before, so the sum shows that both rewards were paid,
  // each of them once.
  EXPECT_EQ(player->gold, gold0 + 1500 + 21600);
  EXPECT_FALSE(dialog->IsOpen());
}

}  // namespace
}  // namespace verdant
