/*
 * Signs in to the game service and sends scores through static methods, so completions need no
 * component. Both kinds of sign-in prepare the SDK and end in LoginCompleted, which saves the
 * result that OnStart reads to decide on a silent attempt.
 */
#include "services/PlayGamesController.h"

#include "core/MConstant.h"
#include "core/Player.h"
#include "engine/Engine.h"
#include "engine/GameServicesSdk.h"
#include "engine/Prefs.h"
#include "services/GPGSIds.h"

namespace verdant {
namespace {
// Goes through the current engine because the static callers have no component; null without an
// engine or a service.
GameServicesSdk* Sdk() {
  Engine* e = Engine::Current();
  return e ? e->gameServices : nullptr;
}
}  // namespace

void PlayGamesController::OnCreate() {
  player = Player::Instance();
  loginGPS = MConstant::LOGIN_GPS;
}

void PlayGamesController::OnStart() {
  Prefs* prefs = engine().prefs;
  if (prefs && prefs->HasKey(loginGPS) && prefs->GetInt(loginGPS, 0) == 1) SilentAuthenticateUser();
}

GameServicesSdk* PlayGamesController::InitializeSdk() {
  GameServicesSdk* sdk = Sdk();
  if (!sdk) return nullptr;
  const GameServicesClientConfig config;  // every option at its default
  sdk->InitializeInstance(config);
  sdk->SetDebugLogEnabled(true);
  sdk->Activate();
  return sdk;
}

void PlayGamesController::SilentAuthenticateUser() {
  // A silent sign-in only records its result; it posts no score and opens no board.
  if (GameServicesSdk* sdk = InitializeSdk()) sdk->Authenticate(true, [](bool success) { LoginCompleted(success); });
}

void PlayGamesController::AuthenticateUser() {
  GameServicesSdk* sdk = InitializeSdk();
  if (!sdk) return;
  sdk->AuthenticateLocalUser([](bool success) {
    LoginCompleted(success);
    if (!success) return;
    // The player is looked up when the sign-in completes, since the scene may have changed
    // meanwhile. If it is gone, no score is posted but the board still opens.
    if (Player* p = player.get()) PostToLeaderboard(p->Gold());
    ShowLeaderboardUI();
  });
}

void PlayGamesController::LoginCompleted(bool success) {
  isLogginGPGS = success;
  Engine* e = Engine::Current();
  // loginGPS is empty until a component has been created; the fallback is the same key OnCreate
  // assigns, so OnStart finds the result either way.
  if (e && e->prefs) e->prefs->SetInt(loginGPS.empty() ? MConstant::LOGIN_GPS : loginGPS, success ? 1 : 0);
}

void PlayGamesController::PostToLeaderboard(int64_t newScore) {
  if (GameServicesSdk* sdk = Sdk()) sdk->ReportScore(newScore, GPGSIds::leaderboard_high_gold, [](bool) {});
}

void PlayGamesController::ShowLeaderboardUI() {
  if (GameServicesSdk* sdk = Sdk()) sdk->ShowLeaderboardUI(GPGSIds::leaderboard_high_gold);
}

}  // namespace verdant
