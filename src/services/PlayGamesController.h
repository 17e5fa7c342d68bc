#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace verdant {

class GameServicesSdk;
class Player;

// Signs the player in to the game service and publishes the player's gold to the gold
// leaderboard. Sign-in is interactive the first time (from the leaderboard button) and silent
// at later starts once it has succeeded; a failed attempt stops the silent ones until an
// interactive sign-in succeeds. All state is static, so the sign-in outlives the scene.
class PlayGamesController : public Component {
 public:
  static void SilentAuthenticateUser();
  static void AuthenticateUser();
  static void LoginCompleted(bool success);
  static void PostToLeaderboard(int64_t newScore);
  static void ShowLeaderboardUI();

  // Result of the last completed sign-in attempt.
  static inline bool isLogginGPGS = false;
  // The preference key: 1 after a successful sign-in, 0 after a failed one, absent before.
  static inline std::string loginGPS;
  static inline Ref<Player> player;

 protected:
  void OnCreate() override;
  // Signs in silently when the last attempt succeeded.
  void OnStart() override;

 private:
  // The SDK configured with default client options, debug logging on, activated; null when
  // the platform has no game service.
  static GameServicesSdk* InitializeSdk();
};

}  // namespace verdant
