#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "boosters/ScarecrowBooster.h"
#include "core/FormatNumber.h"
#include "core/Formula.h"
#include "core/GameController.h"
#include "core/MConstant.h"
#include "core/Player.h"
#include "core/PlayerUI.h"
#include "engine/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"
#include "items/ItemInventory.h"
#include "persistence/CheckInternetConnection.h"
#include "persistence/Login.h"
#include "persistence/SaveRules.h"
#include "persistence/SaveSystem.h"
#include "platform/headless/FakeHttpClient.h"
#include "platform/headless/HeadlessHost.h"
#include "scene/GameContent.h"
#include "scene/MainScene.h"
#include "support/SceneFixture.h"
#include "ui/DialogManager.h"
#include "ui/ReportUI.h"

namespace verdant {
namespace {

constexpr double kSaved = 1700000000.0;  // Tue, 14 Nov 2023 22:13:20 GMT

std::string HttpDateOf(double stamp) {
  const std::time_t t = static_cast<std::time_t>(stamp);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S GMT", &tm);
  return buf;
}

// The real main scene on one data folder, launched again and again as a player reopens the
// game, with a scripted web answering the time addresses.
struct IdleRewardFixture : SceneFixture {
  FakeHttpClient& web = http;
  const std::vector<std::string> urls = {"http://time-a.test/", "http://time-b.test/", "http://time-c.test/"};

  IdleRewardFixture() { options.startInSetUp = false; }

  void SetUp() override {
    SceneFixture::SetUp();
    web.SetClock(&host.clock());
    host.engine().http = &web;
    content.time.urls = urls;
  }

  // A launch whose first address answers `stamp` as its Date after a few frames; `rate` is
  // given to the Scarecrow before the time arrives.
  void LaunchAt(double stamp, int64_t rate = 0) {
    web.Clear();
    web.Serve(urls[0], FakeHttpClient::Answer(200, HttpDateOf(stamp)), 3);
    Launch();
    if (rate > 0) ScarecrowBooster::Instance()->SetTotalAmount(rate);
    host.Frames(10);
  }
  void LaunchOffline() {
    web.Clear();
    Launch();
    host.Frames(10);
  }
  // Starts a saved game whose last save stored `stamp` (a new player's first launch at that
  // time, saved at once: a saved time never moves back, so an earlier game's save goes first).
  void SaveAt(double stamp) {
    host.storage().Remove(SaveSystem::kFileName);
    host.storage().Remove(SaveSystem::kBackupName);
    LaunchAt(stamp);
    ASSERT_TRUE(SaveSystem::SaveGame(*GameController::Instance()));
    ASSERT_EQ(SavedStamp(), stamp);
  }

  // The time addresses asked for, in order (the advertisements ask their own addresses too).
  std::vector<std::string> TimeRequests() const {
    std::vector<std::string> out;
    for (const std::string& u : web.requested) {
      if (u.rfind("http://time-", 0) == 0) out.push_back(u);
    }
    return out;
  }
  DialogManager* Dialog() { return DialogManager::Instance(); }
  bool DialogOpen() { return Dialog()->dialogCG->alpha == 1.0f; }
  int64_t Gold() { return Player::Instance()->gold; }
  static std::optional<double> SavedStamp() {
    std::optional<GameData> g = SaveSystem::LoadGame();
    if (!g || !g->loginData) return std::nullopt;
    return g->loginData->lastTimeStamp;
  }
};

struct IdleCase {
  const char* name;
  double away;  // network time minus the saved stamp
  int64_t rate;
  int64_t paid;      // 0: no dialog
  const char* body;  // the dialog's body when paid
};

TEST_F(IdleRewardFixture, PaysTheScarecrowRateForTheTimeAway) {
  const IdleCase cases[] = {
      {"an hour at 3/s", 3600, 3, 10800, "+10.8K <sprite=1>"},
      {"twenty hours pay ten", 72000, 3, 108000, "+108K <sprite=1>"},
      {"five seconds pay nothing", 5, 3, 0, ""},
      {"six seconds pay six", 6, 3, 18, "+18 <sprite=1>"},
      {"a clock gone back", -100, 3, 0, ""},
      {"a rate past the range saturates", 36000, INT64_MAX / 1000, INT64_MAX, nullptr},
  };
  for (const IdleCase& c : cases) {
    SCOPED_TRACE(c.name);
    SaveAt(kSaved);
    LaunchAt(kSaved + c.away, c.rate);
    const int64_t before = Gold();
    if (c.paid == 0) {
      EXPECT_FALSE(DialogOpen());
      continue;
    }
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(Dialog()->title->Text(), "Idle Reward");
    if (c.body) {
      EXPECT_EQ(Dialog()->content->Text(), c.body);
    }
    EXPECT_EQ(Dialog()->content->fontSize, 100.0f);
    Dialog()->OnClickDisposeDialog();  // a tap beside it does not close it
    EXPECT_TRUE(DialogOpen());
    EXPECT_EQ(Gold(), before);
    Dialog()->OnClickOKButton();
    EXPECT_FALSE(DialogOpen());
    EXPECT_EQ(Gold(), Mathf::AddSat64(before, c.paid));
  }
}

// Ten hours of a Scarecrow levelled past where its gold fits: the reward is capped, never a
// wrapped negative sum, and a saved level past the economy's last one loads as that one.
TEST_F(IdleRewardFixture, TenHoursOfAScarecrowPastTheRangePayCappedGold) {
  struct Case {
    int32_t saved;
    int32_t loaded;
    bool capped;
  };
  double now = kSaved;
  for (const Case c : {Case{337, 337, false}, Case{338, 338, true}, Case{46336, 46335, true}}) {
    SCOPED_TRACE(c.saved);
    LaunchAt(now);
    Player::Instance()->level = c.saved;
    ScarecrowBooster::Instance()->SetLevel(c.saved);
    ASSERT_TRUE(SaveSystem::SaveGame(*GameController::Instance()));
    now += 36000;
    LaunchAt(now);
    EXPECT_EQ(ScarecrowBooster::Instance()->level, c.loaded);
    EXPECT_EQ(Player::Instance()->level, c.loaded);
    const int64_t paid = c.capped ? Formula::CAPPED : 36000 * Formula::GetBoosterIdleGold(c.loaded);
    ASSERT_GT(paid, 0);
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(Dialog()->content->Text(), "+" + FormatNumber::ToFormatName(paid) + " <sprite=1>");
    const int64_t before = Gold();
    Dialog()->OnClickOKButton();
    EXPECT_EQ(Gold(), c.capped ? Formula::CAPPED : before + paid);
  }
}

TEST_F(IdleRewardFixture, ANewGameShowsNothingAndItsFirstSaveStoresTheTime) {
  LaunchAt(kSaved, 3);
  EXPECT_FALSE(DialogOpen());
  ASSERT_TRUE(SaveSystem::SaveGame(*GameController::Instance()));
  EXPECT_EQ(SavedStamp(), kSaved);
}

TEST_F(IdleRewardFixture, OfflinePaysNothingAndSavesZero) {
  SaveAt(kSaved);
  LaunchOffline();
  EXPECT_TRUE(CheckInternetConnection::completed);
  EXPECT_FALSE(DialogOpen());
  EXPECT_EQ(host.prefs().GetString(MConstant::START_TIMESTAMPS), "0");
  ASSERT_TRUE(SaveSystem::SaveGame(*GameController::Instance()));
  EXPECT_EQ(SavedStamp(), 0.0);
  // The launch after a run without a time pays nothing but stores a time again.
  LaunchAt(kSaved + 7200, 3);
  EXPECT_FALSE(DialogOpen());
  ASSERT_TRUE(SaveSystem::SaveGame(*GameController::Instance()));
  EXPECT_EQ(SavedStamp(), kSaved + 7200);
}

TEST_F(IdleRewardFixture, AFailedTimeCheckIsToldOnceAndOnlyThen) {
  auto notice = [] { return ReportUI::Instance()->report->Text(); };
  LaunchAt(kSaved);
  EXPECT_NE(notice(), Login::OFFLINE_NOTICE) << "a launch with a time says nothing";
  LaunchOffline();
  EXPECT_EQ(notice(), Login::OFFLINE_NOTICE);
  ReportUI::Instance()->report->SetText("");  // the notice has faded
  // Neither a page shown again nor a new game in the same run says it again.
  Login::Instance()->PayAbsence(600);
  host.Frames(10);
  EXPECT_EQ(notice(), "");
  GameController::Instance()->StartNewGame();
  host.Frames(10);
  EXPECT_EQ(notice(), "");
  // The next launch without a network says it again.
  LaunchOffline();
  EXPECT_EQ(notice(), Login::OFFLINE_NOTICE);
}

TEST_F(IdleRewardFixture, AShortAbsenceStillCarriesTheTimeIntoTheSave) {
  SaveAt(kSaved);
  LaunchAt(kSaved + 3, 3);
  EXPECT_FALSE(DialogOpen());
  ASSERT_TRUE(SaveSystem::SaveGame(*GameController::Instance()));
  EXPECT_EQ(SavedStamp(), kSaved + 3);  // not 0: the next launch can pay
  LaunchAt(kSaved + 3 + 600, 2);
  ASSERT_TRUE(DialogOpen());
  EXPECT_EQ(Dialog()->content->Text(), "+1.2K <sprite=1>");
}

TEST_F(IdleRewardFixture, AnEarlyClockNeverBecomesTheBaseOfTheNextReward) {
  SaveAt(kSaved);
  LaunchAt(kSaved - 86400, 3);  // a Date a day early
  EXPECT_FALSE(DialogOpen());
  ASSERT_TRUE(SaveSystem::SaveGame(*GameController::Instance()));
  const std::optional<double> saved = SavedStamp();
  ASSERT_TRUE(saved);
  EXPECT_GE(*saved, kSaved);  // the stored time never moves back
  // A minute after that save, with the right time again: a minute is paid, not ten hours.
  LaunchAt(*saved + 60, 3);
  ASSERT_TRUE(DialogOpen());
  EXPECT_EQ(Dialog()->content->Text(), "+180 <sprite=1>");
}

TEST_F(IdleRewardFixture, ADateOutsideTheSavesRangeCountsAsAFailedAddress) {
  SaveAt(kSaved);
  web.Clear();
  web.Serve(urls[0], FakeHttpClient::Answer(200, HttpDateOf(SaveRules::LATEST_TIME_STAMP + 86400)));
  web.Serve(urls[1], FakeHttpClient::Answer(200, HttpDateOf(kSaved + 3600)));
  Launch();
  host.Frames(10);
  EXPECT_EQ(CheckInternetConnection::startTimestamp, kSaved + 3600);
  // Only the first address, 2100 and later: no time at all, and the save still reads back.
  web.Clear();
  web.Serve(urls[0], FakeHttpClient::Answer(200, HttpDateOf(SaveRules::LATEST_TIME_STAMP + 86400)));
  Launch();
  host.Frames(10);
  EXPECT_EQ(host.prefs().GetString(MConstant::START_TIMESTAMPS), "0");
  ASSERT_TRUE(SaveSystem::SaveGame(*GameController::Instance()));
  std::optional<GameData> g = SaveSystem::LoadGame();
  ASSERT_TRUE(g);
  EXPECT_FALSE(SaveRules::CheckValues(*g));
}

TEST_F(IdleRewardFixture, KilledAfterOkDoesNotPayTwice) {
  SaveAt(kSaved);
  LaunchAt(kSaved + 3600, 3);
  ASSERT_TRUE(DialogOpen());
  Dialog()->OnClickOKButton();
  const int64_t paidGold = Gold();
  // The saved file already holds the payment and the new time: killed here, nothing is lost
  // and nothing is paid again.
  EXPECT_EQ(SavedStamp(), kSaved + 3600);
  LaunchAt(kSaved + 3602, 3);
  EXPECT_FALSE(DialogOpen());
  EXPECT_EQ(Gold(), paidGold);
}

TEST_F(IdleRewardFixture, TheSavedTimeRunsOnThroughPausesAndStalls) {
  LaunchAt(kSaved);
  Engine& engine = host.engine();
  engine.GetTime().Pause(PauseReason::Advertisement);
  host.RunFor(30.0);  // an advertisement: game time stands still
  engine.GetTime().Resume(PauseReason::Advertisement);
  host.clock().Advance(20.0);  // a frame stall the frame loop drops
  host.Frame();
  ASSERT_TRUE(SaveSystem::SaveGame(*GameController::Instance()));
  const std::optional<double> saved = SavedStamp();
  ASSERT_TRUE(saved);
  EXPECT_GE(*saved, kSaved + 50.0);
  EXPECT_LE(*saved, kSaved + 51.0);
}

TEST_F(IdleRewardFixture, FailingAddressesAreSkippedUntilOneGivesATime) {
  SaveAt(kSaved);
  web.Clear();
  web.Serve(urls[0], FakeHttpClient::Answer(500, HttpDateOf(kSaved + 100)));
  web.Serve(urls[1], FakeHttpClient::Answer(200, ""));  // no Date
  web.Serve(urls[2], FakeHttpClient::Answer(200, HttpDateOf(kSaved + 3600)));
  web.requested.clear();
  Launch();
  ScarecrowBooster::Instance()->SetTotalAmount(1);
  host.Frames(10);
  EXPECT_EQ(TimeRequests(), urls);
  EXPECT_EQ(CheckInternetConnection::startTimestamp, kSaved + 3600);
  EXPECT_EQ(host.prefs().GetString(MConstant::START_TIMESTAMPS), "1700003600");
  ASSERT_TRUE(DialogOpen());
  EXPECT_EQ(Dialog()->content->Text(), "+3.6K <sprite=1>");
}

TEST_F(IdleRewardFixture, AnUnreadableDateCountsAsAFailedAddress) {
  web.Clear();
  web.Serve(urls[0], FakeHttpClient::Answer(200, "Mon, 14 Nov 2023 22:13:20 GMT"));  // wrong weekday
  web.Serve(urls[1], FakeHttpClient::Answer(200, "date: soon"));
  web.Serve(urls[2], FakeHttpClient::Answer(200, HttpDateOf(kSaved)));
  web.requested.clear();
  Launch();
  host.Frames(10);
  EXPECT_EQ(TimeRequests(), urls);
  EXPECT_EQ(CheckInternetConnection::startTimestamp, kSaved);
}

TEST_F(IdleRewardFixture, AnAddressThatNeverAnswersEndsOnTheTimeLimit) {
  SaveAt(kSaved);
  web.Clear();
  web.Hang(urls[0]);
  Launch();
  host.RunFor(9.0);
  EXPECT_FALSE(CheckInternetConnection::completed);
  host.RunFor(2.0);  // past the ten-second limit
  EXPECT_TRUE(CheckInternetConnection::completed);
  EXPECT_FALSE(CheckInternetConnection::startTimestamp > 0.0);
  EXPECT_EQ(host.prefs().GetString(MConstant::START_TIMESTAMPS), "0");
  EXPECT_FALSE(DialogOpen());
}

TEST_F(IdleRewardFixture, ALastLaunchsStoredTimeIsNeverTakenForThisOne) {
  SaveAt(kSaved);
  host.prefs().SetString(MConstant::START_TIMESTAMPS, "1700090000");  // from an earlier launch
  LaunchOffline();
  EXPECT_FALSE(DialogOpen());
  EXPECT_EQ(Login::Instance()->startTimestamp, 0.0);
}

// A browser page hidden and shown again: the game stood still (no frames) while the monotonic
// clock ran on, and the time away is paid as at a launch; the save made by OK carries the time
// on, so a launch right after pays nothing more.
TEST_F(IdleRewardFixture, APageHiddenAndShownAgainIsPaidForTheTimeAway) {
  struct HideCase {
    const char* name;
    double away;
    int64_t paid;  // 0: no dialog
  };
  const HideCase cases[] = {
      {"an hour at 3/s", 3600, 10800},
      {"five seconds pay nothing", 5, 0},
      {"twenty hours pay ten", 72000, 108000},
  };
  for (const HideCase& c : cases) {
    SCOPED_TRACE(c.name);
    SaveAt(kSaved);
    LaunchAt(kSaved + 2, 3);  // too short an absence to pay at the launch
    ASSERT_FALSE(DialogOpen());
    const double hiddenAt = Login::Instance()->SaveTimestamp();
    host.clock().Advance(c.away);
    Login::Instance()->PayAbsence(c.away);
    host.Frames(2);
    if (c.paid == 0) {
      EXPECT_FALSE(DialogOpen());
      continue;
    }
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(Dialog()->title->Text(), "Idle Reward");
    const int64_t before = Gold();
    Dialog()->OnClickOKButton();
    EXPECT_EQ(Gold(), before + c.paid);
    const std::optional<double> saved = SavedStamp();
    ASSERT_TRUE(saved);
    EXPECT_GE(*saved, hiddenAt + c.away);
    LaunchAt(*saved + 2, 3);
    EXPECT_FALSE(DialogOpen()) << "the hidden time was paid twice";
  }
}

TEST_F(IdleRewardFixture, APageHiddenInARunWithoutANetworkTimePaysNothing) {
  SaveAt(kSaved);
  LaunchOffline();
  host.clock().Advance(3600);
  Login::Instance()->PayAbsence(3600);
  host.Frames(2);
  EXPECT_FALSE(DialogOpen());
}

TEST(IdleRewardTest, StoredTimeTextIsPlainDigits) {
  EXPECT_EQ(Login::ParseStoredTimestamp("1700000000"), 1700000000.0);
  EXPECT_EQ(Login::ParseStoredTimestamp("0"), 0.0);
  EXPECT_EQ(Login::ParseStoredTimestamp(""), 0.0);
  EXPECT_EQ(Login::ParseStoredTimestamp("-5"), 0.0);
  EXPECT_EQ(Login::ParseStoredTimestamp("17e8"), 0.0);
  EXPECT_EQ(Login::ParseStoredTimestamp("1700000000x"), 0.0);
  EXPECT_EQ(Login::ParseStoredTimestamp("99999999999999999999"), 0.0);
  EXPECT_EQ(Login::ParseStoredTimestamp("4102444800"), 4102444800.0);  // 2100-01-01
  EXPECT_EQ(Login::ParseStoredTimestamp("4102444801"), 0.0);
}

TEST(IdleRewardTest, DecidesThePaidSecondsAndTheNextBase) {
  struct Case {
    const char* name;
    double base, now;
    int64_t seconds;
    double newBase;
  };
  constexpr double T = kSaved;
  constexpr double kLate = 4102444800.0 + 1.0;  // past 2100
  const Case cases[] = {
      {"an hour", T, T + 3600, 3600, T + 3600},
      {"twenty hours pay ten", T, T + 72000, 36000, T + 72000},
      {"five seconds pay nothing", T, T + 5, 0, T + 5},
      {"six seconds", T, T + 6, 6, T + 6},
      {"a fraction is dropped", T, T + 6.9, 6, T + 6.9},
      {"a clock a day early keeps the saved base", T, T - 86400, 0, T},
      {"no saved time", 0, T, 0, T},
      {"a saved time past 2100 is none", kLate, T, 0, T},
      {"a saved time that is not a number is none", std::nan(""), T, 0, T},
      {"no time now", T, 0, 0, 0},
      {"a time now past 2100 is none", T, kLate, 0, 0},
      {"a negative time now is none", T, -T, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Login::IdleDecision d = Login::DecideIdle(c.base, c.now);
    EXPECT_EQ(d.rewardSeconds, c.seconds);
    EXPECT_EQ(d.base, c.newBase);
  }
}

}  // namespace
}  // namespace verdant
