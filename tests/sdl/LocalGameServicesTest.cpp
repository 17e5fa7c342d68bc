#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "platform/posix/PosixStorage.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "platform/gamesvc/LocalGameServices.h"
#include "platform/gamesvc/LocalLeaderboardPanel.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/TempFolder.h"
#include "scene/GameContent.h"
#include "scene/MainScene.h"
#include "services/GPGSIds.h"
#include "services/Leaderboard.h"
#include "ui/ReportUI.h"
#include "ui/UIFooter.h"
#include "ui/UIRightFeature.h"

namespace verdant {
namespace {

// The damaged-file cases spell this id out in their text, so a change here must be made there too.
constexpr const char* kBoard = "verdant_high_gold";
constexpr double kDay = 86400.0;
// Exactly 20810 days of 86400 seconds, so adding up to 86399 stays within the same date.
constexpr double kDec23 = 1797984000.0;  // 2026-12-23 00:00 UTC

struct LocalServices : ::testing::Test {
  TempFolder dir;
  PosixStorage storage{dir.Path()};
  LocalGameServices sdk{&storage};
  double clock = kDec23 + 3600.0;

  void SetUp() override {
    // Reads the member at the time of the call, so a test moves time on just by changing clock.
    sdk.now = [this] { return clock; };
  }
  // A failed ASSERT_TRUE leaves only this helper, not the test that called it.
  void SignIn() {
    sdk.InitializeInstance({});
    sdk.Activate();
    bool ok = false;
    sdk.AuthenticateLocalUser([&ok](bool s) { ok = s; });
    ASSERT_TRUE(ok);
  }
  // Relies on the answer coming before ReportScore returns, because the callback writes to locals
  // of this method. The called flag tells a refusal from no answer at all, as both leave result
  // false.
  bool Post(int64_t score) {
    bool result = false;
    bool called = false;
    sdk.ReportScore(score, kBoard, [&](bool s) {
      called = true;
      result = s;
    });
    EXPECT_TRUE(called) << "the stand-in always answers";
    return result;
  }
  std::vector<int64_t> Board() const {
    std::vector<int64_t> out;
    for (const auto& s : sdk.Scores(kBoard)) out.push_back(s.score);
    return out;
  }
};

TEST_F(LocalServices, SignInGoesThroughTheActivatedPlatformOnly) {
  // Starts as true so that the first false can only have come from the callback.
  bool result = true;
  sdk.AuthenticateLocalUser([&](bool s) { result = s; });
  EXPECT_FALSE(result) << "not activated";
  EXPECT_FALSE(sdk.IsAuthenticated());
  sdk.Authenticate(true, [&](bool s) { result = s; });
  EXPECT_FALSE(result) << "not initialised";
  sdk.InitializeInstance({});
  // Activate is never called in this test: Authenticate needs only the initialised instance.
  sdk.Authenticate(true, [&](bool s) { result = s; });
  EXPECT_TRUE(result);
  EXPECT_TRUE(sdk.IsAuthenticated());
}

TEST_F(LocalServices, ScoresNeedASignedInPlayer) {
  EXPECT_FALSE(Post(500));
  // A refused post must not even create the file.
  EXPECT_FALSE(storage.Exists(LocalGameServices::kFileName));
  SignIn();
  EXPECT_TRUE(Post(500));
  EXPECT_EQ(Board(), (std::vector<int64_t>{500}));
}

TEST_F(LocalServices, TheFileKeepsTheTenBestScoresWithTheDayEachWasFirstReached) {
  SignIn();
  // Fourteen posts with 300 twice make thirteen different scores. The 2 gets in while there is
  // room and is pushed out by 450; 1 and -3 arrive when ten better scores are already held.
  const std::vector<int64_t> posts{300, 12, 5000, 300, 7, 90, 41, 65, 2, 1000, 800, 1, 450, -3};
  for (int64_t p : posts) {
    clock += kDay;
    // True also for a score that does not make the ten: missing the board is not a failure.
    EXPECT_TRUE(Post(p));
  }
  EXPECT_EQ(Board(), (std::vector<int64_t>{5000, 1000, 800, 450, 300, 90, 65, 41, 12, 7}));
  const auto scores = sdk.Scores(kBoard);
  // The clock moves before each post, so the first 300 falls one day after the start and the
  // repeat four days after; the repeat must not replace the date.
  EXPECT_EQ(scores[4].timestamp, std::floor(kDec23 + 3600.0 + kDay)) << "300 keeps the date of its first post";
  // Another instance (the next start of the game) reads the same board from the file.
  LocalGameServices again(&storage);
  EXPECT_EQ(again.Scores(kBoard).size(), 10u);
  EXPECT_EQ(again.Scores(kBoard)[0].score, 5000);
}

TEST_F(LocalServices, AnInterruptedWriteKeepsTheOldBoard) {
  SignIn();
  ASSERT_TRUE(Post(100));
  // Returning false makes the write fail before the new file takes the old one's place.
  storage.beforeRename = [](const std::filesystem::path&) { return false; };
  EXPECT_FALSE(Post(200)) << "a failed write is reported, not claimed";
  storage.beforeRename = nullptr;
  EXPECT_EQ(Board(), (std::vector<int64_t>{100}));
}

TEST_F(LocalServices, DamagedFilesAreReadAsFarAsTheyCanBe) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<int64_t> board;
  };
  // The first line must match this one: the "not ours" case has a good score line under another
  // heading and still gives nothing.
  const std::string head = "verdant-leaderboard 1\n";
  // A score line is id, score and time, parted by tabs. The bad ones have, in turn, a word for the
  // score, no time, no id, an id with a space and "!", a time that is not a number, and a score
  // beyond int64_t; only the 4 after them survives. The binary text is given its length of 3
  // because it begins with a zero byte, which would otherwise end it.
  const std::vector<Case> cases{
      {"empty", "", {}},
      {"not ours", "hello\nverdant_high_gold\t5\t0\n", {}},
      {"good lines", head + "verdant_high_gold\t5\t0\nverdant_high_gold\t9\t10\n", {9, 5}},
      {"bad lines skipped",
       head + "verdant_high_gold\tfive\t0\nverdant_high_gold\t5\n\t5\t0\nbad id!\t5\t0\nverdant_high_gold\t7\tnan\n" +
           "verdant_high_gold\t99999999999999999999\t0\nverdant_high_gold\t4\t0\n",
       {4}},
      {"other boards apart", head + "other\t50\t0\nverdant_high_gold\t3\t0\n", {3}},
      {"binary", std::string("\x00\x01\xff", 3), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(storage.Write(LocalGameServices::kFileName, c.text));
    EXPECT_EQ(Board(), c.board);
  }
  // Far larger than the stand-in ever writes: not read at all.
  std::string huge = head;
  while (huge.size() <= LocalGameServices::kMaxFileBytes) huge += "verdant_high_gold\t1\t0\n";
  // The loop stops just past the limit and its lines are well formed, so size alone must empty the
  // board.
  ASSERT_TRUE(storage.Write(LocalGameServices::kFileName, huge));
  EXPECT_TRUE(Board().empty());
  // Posting then writes a clean board.
  SignIn();
  EXPECT_TRUE(Post(77));
  EXPECT_EQ(Board(), (std::vector<int64_t>{77}));
}

TEST(LocalLeaderboardPanelText, DigitsAndDates) {
  EXPECT_EQ(LocalLeaderboardPanel::GroupDigits(0), "0");
  EXPECT_EQ(LocalLeaderboardPanel::GroupDigits(999), "999");
  EXPECT_EQ(LocalLeaderboardPanel::GroupDigits(1000), "1,000");
  EXPECT_EQ(LocalLeaderboardPanel::GroupDigits(-1234567), "-1,234,567");
  EXPECT_EQ(LocalLeaderboardPanel::GroupDigits(std::numeric_limits<int64_t>::max()), "9,223,372,036,854,775,807");
  // The lowest value has no positive counterpart in int64_t, so plain negation before grouping
  // would overflow.
  EXPECT_EQ(LocalLeaderboardPanel::GroupDigits(std::numeric_limits<int64_t>::min()), "-9,223,372,036,854,775,808");
  EXPECT_EQ(LocalLeaderboardPanel::FormatDate(0.0), "1970-01-01");
  EXPECT_EQ(LocalLeaderboardPanel::FormatDate(kDec23 + 86399.0), "2026-12-23");
  // A century year divisible by 400 keeps its leap day.
  EXPECT_EQ(LocalLeaderboardPanel::FormatDate(951782400.0), "2000-02-29");
  EXPECT_EQ(LocalLeaderboardPanel::FormatDate(-5.0), "-");
  // Far beyond what a 64-bit integer holds, so it must be turned down before any conversion.
  EXPECT_EQ(LocalLeaderboardPanel::FormatDate(1e300), "-");
}

// The panel as a player sees it: drawn over a scene, closed by its button.
TEST(LocalLeaderboardPanelScene, ShowsTheBestScoresAndClosesByItsButton) {
  HeadlessHost host;
  host.engine().LoadScene("Board", [](Scene&) {});
  Scene* scene = host.engine().ActiveScene();
  LocalGameServices sdk(&host.storage());
  sdk.now = [] { return kDec23; };
  sdk.SetLeaderboardTitle(kBoard, "High Gold");
  sdk.InitializeInstance({});
  sdk.Activate();
  sdk.ShowLeaderboardUI(kBoard);
  EXPECT_EQ(LocalLeaderboardPanel::Find(*scene), nullptr) << "signed out: no screen";
  sdk.AuthenticateLocalUser(nullptr);
  sdk.ShowLeaderboardUI(kBoard);
  SceneObject* panel = LocalLeaderboardPanel::Find(*scene);
  ASSERT_NE(panel, nullptr);
  // Collects the texts of the objects with this name, walking the tree with a stack. Children
  // pushed last are visited first, so the result does not follow child order, and the scores are
  // sorted before comparing. An object of that name must carry a RichText.
  auto text = [](SceneObject* root, const char* name) {
    std::vector<std::string> out;
    std::vector<SceneObject*> todo{root};
    while (!todo.empty()) {
      SceneObject* o = todo.back();
      todo.pop_back();
      if (o->Name() == name) out.push_back(o->GetComponent<RichText>()->Text());
      for (Transform* ch : o->transform().Children()) todo.push_back(ch->Owner());
    }
    return out;
  };
  EXPECT_EQ(text(panel, "Empty"), (std::vector<std::string>{"No scores yet"}));
  EXPECT_EQ(text(panel, "Board"), (std::vector<std::string>{"High Gold"}));
  sdk.ReportScore(1500, kBoard, nullptr);
  sdk.ReportScore(250000, kBoard, nullptr);
  sdk.ShowLeaderboardUI(kBoard);
  host.Frame();  // the earlier panel goes at the end of the frame
  panel = LocalLeaderboardPanel::Find(*scene);
  ASSERT_NE(panel, nullptr);
  auto scores = text(panel, "Score");
  std::sort(scores.begin(), scores.end());
  EXPECT_EQ(scores, (std::vector<std::string>{"1,500", "250,000"}));
  EXPECT_EQ(text(panel, "Date"), (std::vector<std::string>{"2026-12-23", "2026-12-23"}));
  EXPECT_TRUE(text(panel, "Empty").empty());
  // The close button, pressed as a finger does.
  std::vector<SceneObject*> todo{panel};
  Button* close = nullptr;
  while (!todo.empty() && !close) {
    SceneObject* o = todo.back();
    todo.pop_back();
    if (o->Name() == "Close") close = o->GetComponent<Button>();
    for (Transform* ch : o->transform().Children()) todo.push_back(ch->Owner());
  }
  ASSERT_NE(close, nullptr);
  // Lays the panel out before the button's rectangle is read from it.
  host.Render();
  const Rect r = close->gameObject().GetComponent<RectTransform>()->ScreenRect();
  const Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
  // Press and release go in separate frames, and one more frame lets the closed panel be removed.
  host.input().QueuePointerDown(at);
  host.Frame();
  host.input().QueuePointerUp(at);
  host.Frame();
  host.Frame();
  EXPECT_EQ(LocalLeaderboardPanel::Find(*scene), nullptr);
}

// In the game, the Back key closes the leaderboard first (it lies over everything); only the
// next Back warns about quitting.
TEST(LocalLeaderboardPanelScene, BackClosesThePanelBeforeWarningAboutQuitting) {
  HeadlessHost host;
  LocalGameServices sdk(&host.storage());
  sdk.now = [] { return kDec23; };
  host.engine().gameServices = &sdk;
  const GameContent content = GameContent::Load(GameContent::DefaultFolder());
  host.engine().LoadScene("Main", [&content](Scene& s) { BuildMainScene(s, content); });
  host.Frame();
  Scene* scene = host.engine().ActiveScene();
  scene->FindComponent<UIFooter>()->OnClickRightButton();
  UIRightFeature::Instance()->OnClickSetting();
  host.RunFor(0.5);
  RichText* notice = ReportUI::Instance()->report;
  ASSERT_NE(notice, nullptr);
  scene->FindComponent<Leaderboard>()->OnButtonShowLeaderboard();  // signs in, posts, shows
  host.Frame();
  ASSERT_NE(LocalLeaderboardPanel::Find(*scene), nullptr);
  // Emptied so that a warning found later can only come from a Back press made after this point.
  notice->SetText("");

  host.input().QueueBackReleased();
  host.Frame();
  host.Frame();  // the panel goes at the end of the frame
  EXPECT_EQ(LocalLeaderboardPanel::Find(*scene), nullptr) << "Back closed the leaderboard";
  EXPECT_NE(notice->Text(), "Press Back again to quit") << "Back warned instead of closing the leaderboard";
  EXPECT_FALSE(host.engine().QuitRequested());

  // The settings panel beneath closes next, and only then does Back warn.
  host.input().QueueBackReleased();
  host.Frame();
  EXPECT_NE(notice->Text(), "Press Back again to quit");
  // Gives the settings panel time to finish closing before its state is read.
  host.RunFor(0.6);
  EXPECT_FALSE(UIRightFeature::Instance()->IsOpen());
  host.input().QueueBackReleased();
  host.Frame();
  EXPECT_EQ(notice->Text(), "Press Back again to quit");
  EXPECT_FALSE(host.engine().QuitRequested());
  // The sdk is declared after the host and is destroyed before it, so the engine must not keep
  // pointing at it.
  host.engine().gameServices = nullptr;
}

}  // namespace
}  // namespace verdant
