/*
 * Checks how the game signs in to the game service, posts the player's gold and shows the
 * leaderboard. A test sets the LOGIN_GPS preference or the service's behaviour, starts the scene,
 * presses buttons of the settings page, and compares the recorded services.calls with the exact
 * expected sequence. The preference carries the outcome from one launch to the next: 1 leads to a
 * silent sign-in at start, while 0 or a missing key leads to no attempt.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MConstant.h"
#include "engine/PrefsFile.h"
#include "services/GPGSIds.h"
#include "services/Leaderboard.h"
#include "services/PlayGamesController.h"
#include "ui/SettingsSceneFixture.h"

namespace verdant {
namespace {

using SignInScene = SettingsSceneFixture;

const std::string kBoard = GPGSIds::leaderboard_high_gold;
// The calls that come before the first sign-in of a launch, silent or interactive. Posting or
// showing the board later does not repeat them.
const std::vector<std::string> kSetUp{"InitializeInstance", "SetDebugLogEnabled on", "Activate"};

// Takes the first list by value, so kSetUp itself is never extended.
std::vector<std::string> Then(std::vector<std::string> calls, const std::vector<std::string>& more) {
  calls.insert(calls.end(), more.begin(), more.end());
  return calls;
}

// Loads a second copy from storage, so a check sees what was really written, not the game's values
// in memory. The tests read it with a default of -1, which tells a missing key from a written 0.
PrefsFile OnDisk(HeadlessHost& host) {
  PrefsFile p(&host.storage());
  p.Load();
  return p;
}

TEST_F(SignInScene, WithoutTheSignInPreferenceNothingReachesTheServiceAtStart) {
  Start();
  host.Frames(60);
  EXPECT_TRUE(services.calls.empty());
  EXPECT_FALSE(prefs().HasKey(MConstant::LOGIN_GPS));
}

TEST_F(SignInScene, AStartAfterASuccessfulSignInSignsInSilentlyWithDefaultOptions) {
  // Must be set before Start(), because the launch itself decides whether to sign in.
  prefs().SetInt(MConstant::LOGIN_GPS, 1);
  Start();
  EXPECT_EQ(services.calls, Then(kSetUp, {"Authenticate silent"}));
  EXPECT_FALSE(services.lastConfig.enableSavedGames);
  EXPECT_FALSE(services.lastConfig.requestServerAuthCode);
  EXPECT_FALSE(services.lastConfig.requestEmail);
  EXPECT_FALSE(services.lastConfig.requestIdToken);
  EXPECT_TRUE(services.lastConfig.scopes.empty());
  EXPECT_TRUE(PlayGamesController::isLogginGPGS);
  EXPECT_EQ(OnDisk(host).GetInt(MConstant::LOGIN_GPS, -1), 1);
}

TEST_F(SignInScene, AFailedSilentSignInWritesZeroAndTheNextStartMakesNoAttempt) {
  prefs().SetInt(MConstant::LOGIN_GPS, 1);
  services.signInSucceeds = false;
  Start();
  EXPECT_EQ(services.Count("Authenticate silent"), 1);
  EXPECT_FALSE(PlayGamesController::isLogginGPGS);
  EXPECT_EQ(OnDisk(host).GetInt(MConstant::LOGIN_GPS, -1), 0);
  // Cleared so that the empty list below speaks for the second launch alone.
  services.calls.clear();
  Restart();
  host.Frames(30);
  EXPECT_TRUE(services.calls.empty());
}

TEST_F(SignInScene, PostingWhileSignedOutCallsNothing) {
  Start();
  OpenSettings();
  player->gold = 1234;
  ASSERT_TRUE(Press(PageButton("PostScore")));
  EXPECT_TRUE(services.calls.empty());
  EXPECT_TRUE(services.postedScores.empty());
}

TEST_F(SignInScene, InteractiveSignInFromTheLeaderboardButtonPostsTheGoldThenShowsTheBoard) {
  Start();
  OpenSettings();
  player->gold = 98765;
  // Holds the answer back until CompletePendingSignIn, which leaves time to change the gold from
  // 98765 to 99000 and see which amount is posted.
  services.deferSignIn = true;
  LogLines log;
  ASSERT_TRUE(Press(PageButton("ShowLeaderboard")));
  EXPECT_EQ(services.calls, Then(kSetUp, {"AuthenticateLocalUser"}));
  EXPECT_EQ(log.Count("Showing leaderboard"), 0) << "signed out: the button only signs in";
  // The answer comes a while later; the gold of that moment is posted.
  host.Frames(20);
  player->gold = 99000;
  ASSERT_TRUE(services.CompletePendingSignIn());
  EXPECT_EQ(services.calls,
            Then(kSetUp, {"AuthenticateLocalUser", "ReportScore 99000 " + kBoard, "ShowLeaderboardUI " + kBoard}));
  EXPECT_EQ(OnDisk(host).GetInt(MConstant::LOGIN_GPS, -1), 1);
  // Signed in now: the button posts and shows at once, and the post button works.
  services.calls.clear();
  ASSERT_TRUE(Press(PageButton("ShowLeaderboard")));
  EXPECT_EQ(services.calls, (std::vector<std::string>{"ReportScore 99000 " + kBoard, "ShowLeaderboardUI " + kBoard}));
  EXPECT_EQ(log.Count("Showing leaderboard"), 1);
  services.calls.clear();
  // Far below the 99000 posted before, and still sent: the game does not hold back a lower score.
  player->gold = 5;
  ASSERT_TRUE(Press(PageButton("PostScore")));
  EXPECT_EQ(services.calls, (std::vector<std::string>{"ReportScore 5 " + kBoard}));
  EXPECT_EQ(log.Count("Posting score to leaderboard"), 1);
}

TEST_F(SignInScene, AFailedInteractiveSignInWritesZeroAndShowsNothing) {
  Start();
  OpenSettings();
  services.signInSucceeds = false;
  ASSERT_TRUE(Press(PageButton("ShowLeaderboard")));
  EXPECT_EQ(services.calls, Then(kSetUp, {"AuthenticateLocalUser"}));
  EXPECT_EQ(OnDisk(host).GetInt(MConstant::LOGIN_GPS, -1), 0);
  EXPECT_FALSE(dialog->IsOpen()) << "a failed sign-in shows nothing";
}

TEST_F(SignInScene, TheStatusButtonTellsWhetherThePlayerIsSignedIn) {
  Start();
  OpenSettings();
  ASSERT_TRUE(Press(PageButton("CheckSignIn")));
  EXPECT_EQ(Notice(), "No Connected");
  // The sign-in is not deferred here, so the player is already signed in when the status button is
  // pressed again.
  ASSERT_TRUE(Press(PageButton("ShowLeaderboard")));
  ASSERT_TRUE(Press(PageButton("CheckSignIn")));
  EXPECT_EQ(Notice(), "Connected");
}

TEST_F(SignInScene, WithoutAGameServiceTheButtonsDoNothing) {
  // Removed before Start(), so the launch finds no service although the preference asks for a
  // sign-in. The 1 must survive, where a failed attempt would have written 0.
  host.engine().gameServices = nullptr;
  prefs().SetInt(MConstant::LOGIN_GPS, 1);
  Start();
  OpenSettings();
  ASSERT_TRUE(Press(PageButton("ShowLeaderboard")));
  ASSERT_TRUE(Press(PageButton("PostScore")));
  EXPECT_EQ(OnDisk(host).GetInt(MConstant::LOGIN_GPS, -1), 1) << "no attempt, so nothing failed";
  ASSERT_TRUE(Press(PageButton("CheckSignIn")));
  EXPECT_EQ(Notice(), "No Connected");
}

}  // namespace
}  // namespace verdant
