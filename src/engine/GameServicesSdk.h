#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace verdant {

// The client options the game-services SDK is configured with. The game leaves every one at its
// default: no saved games, no server auth code, no e-mail or id token, no extra scopes.
struct GameServicesClientConfig {
  bool enableSavedGames = false;
  bool requestServerAuthCode = false;
  bool forceRefreshToken = false;
  bool requestEmail = false;
  bool requestIdToken = false;
  std::vector<std::string> scopes;
};

// The game-services SDK as the game uses it: configure and activate, sign in silently or
// interactively, post a score to a leaderboard, show a leaderboard's own screen, ask whether a
// user is signed in. Completions run on the main thread, now or in a later frame; a completion
// may never run if the SDK gives up silently.
class GameServicesSdk {
 public:
  using Completion = std::function<void(bool success)>;

  virtual ~GameServicesSdk() = default;

  // Initialises the SDK's platform instance with a client configuration.
  virtual void InitializeInstance(const GameServicesClientConfig& config) = 0;
  virtual void SetDebugLogEnabled(bool enabled) = 0;
  // Makes the SDK the engine's social platform: local-user sign-in and score reports go to it.
  virtual void Activate() = 0;
  // The platform instance's own sign-in; `silent` never shows any interface.
  virtual void Authenticate(bool silent, Completion done) = 0;
  // The engine's local-user sign-in through the activated social platform (interactive).
  virtual void AuthenticateLocalUser(Completion done) = 0;
  virtual void ReportScore(int64_t score, std::string_view leaderboardId, Completion done) = 0;
  // The SDK's own leaderboard screen, drawn over the game.
  virtual void ShowLeaderboardUI(std::string_view leaderboardId) = 0;
  // The Back key while the SDK's own screen shows: closes it and returns true (the game then
  // does nothing else with that Back). False when nothing of the SDK's is showing; an SDK whose
  // screen takes the key itself never needs to.
  virtual bool CloseOnBack() { return false; }
  virtual bool IsAuthenticated() const = 0;
};

}  // namespace verdant
