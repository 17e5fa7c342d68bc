#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameServicesSdk.h"

namespace verdant {

// A game service for tests: records every call in order ("InitializeInstance", "Activate",
// "Authenticate silent", "AuthenticateLocalUser", "ReportScore 1500 <id>",
// "ShowLeaderboardUI <id>", ...) and answers sign-ins as scripted, at once or when the test
// completes them.
class ScriptedGameServices : public GameServicesSdk {
 public:
  bool signInSucceeds = true;
  bool reportSucceeds = true;
  // Holds sign-in completions until CompletePendingSignIn, as a slow network would.
  bool deferSignIn = false;

  std::vector<std::string> calls;
  std::vector<int64_t> postedScores;
  GameServicesClientConfig lastConfig;
  bool debugLog = false;
  bool activated = false;
  bool signedIn = false;

  void InitializeInstance(const GameServicesClientConfig& config) override;
  void SetDebugLogEnabled(bool enabled) override;
  void Activate() override;
  void Authenticate(bool silent, Completion done) override;
  void AuthenticateLocalUser(Completion done) override;
  void ReportScore(int64_t score, std::string_view leaderboardId, Completion done) override;
  void ShowLeaderboardUI(std::string_view leaderboardId) override;
  bool IsAuthenticated() const override { return signedIn; }

  // Runs the held sign-in completion with the scripted result; false if none is held.
  bool CompletePendingSignIn();
  // Calls whose name starts with `prefix`.
  int Count(std::string_view prefix) const;

 private:
  void SignIn(Completion done);
  Completion pending_;
};

}  // namespace verdant
