/*
 * Answers the leaderboard buttons by asking the SDK for the sign-in state at each press and
 * leaving the work to PlayGamesController's static methods. The sign-in state is not stored here,
 * so a press sees the current one.
 */
#include "services/Leaderboard.h"

#include "core/MConstant.h"
#include "core/Player.h"
#include "engine/Engine.h"
#include "engine/GameServicesSdk.h"
#include "engine/Log.h"
#include "services/PlayGamesController.h"
#include "ui/ReportUI.h"

namespace verdant {

void Leaderboard::OnCreate() {
  player = Player::Instance();
  report = ReportUI::Instance();
  loginGPS = MConstant::LOGIN_GPS;
}

bool Leaderboard::Authenticated() const {
  const GameServicesSdk* sdk = engine().gameServices;
  return sdk && sdk->IsAuthenticated();
}

void Leaderboard::OnButtonPostToLeaderboard() {
  // Posting never starts a sign-in; only the show button does.
  if (!Authenticated()) return;
  Log::Info("Posting score to leaderboard");
  PlayGamesController::PostToLeaderboard(player ? player->Gold() : 0);
}

void Leaderboard::OnButtonShowLeaderboard() {
  if (!Authenticated()) {
    PlayGamesController::AuthenticateUser();  // its completion posts the score and opens the board
    return;
  }
  Log::Info("Showing leaderboard");
  // The current gold is sent before the board is opened. Without a player the score sent is 0.
  PlayGamesController::PostToLeaderboard(player ? player->Gold() : 0);
  PlayGamesController::ShowLeaderboardUI();
}

void Leaderboard::OnClickCheckLoggin() {
  if (report) report->ShowReport(Authenticated() ? "Connected" : "No Connected");
}

}  // namespace verdant
