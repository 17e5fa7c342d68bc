/*
 * Stands in for a game service by logging calls as text and answering from the public flags. Both
 * ways of signing in go through SignIn, which answers at once or holds the completion for
 * CompletePendingSignIn.
 */
#include "platform/headless/ScriptedGameServices.h"

namespace verdant {

void ScriptedGameServices::InitializeInstance(const GameServicesClientConfig& config) {
  calls.emplace_back("InitializeInstance");
  lastConfig = config;
}

void ScriptedGameServices::SetDebugLogEnabled(bool enabled) {
  calls.emplace_back(enabled ? "SetDebugLogEnabled on" : "SetDebugLogEnabled off");
  debugLog = enabled;
}

void ScriptedGameServices::Activate() {
  calls.emplace_back("Activate");
  activated = true;
}

void ScriptedGameServices::SignIn(Completion done) {
  if (deferSignIn) {
    // One completion is held at a time, so a second deferred sign-in replaces the first. signedIn
    // stays as it was until the held one runs.
    pending_ = std::move(done);
    return;
  }
  signedIn = signInSucceeds;
  if (done) done(signInSucceeds);
}

void ScriptedGameServices::Authenticate(bool silent, Completion done) {
  calls.emplace_back(silent ? "Authenticate silent" : "Authenticate interactive");
  SignIn(std::move(done));
}

void ScriptedGameServices::AuthenticateLocalUser(Completion done) {
  calls.emplace_back("AuthenticateLocalUser");
  SignIn(std::move(done));
}

void ScriptedGameServices::ReportScore(int64_t score, std::string_view leaderboardId, Completion done) {
  calls.push_back("ReportScore " + std::to_string(score) + " " + std::string(leaderboardId));
  postedScores.push_back(score);
  if (done) done(reportSucceeds);
}

void ScriptedGameServices::ShowLeaderboardUI(std::string_view leaderboardId) {
  calls.push_back("ShowLeaderboardUI " + std::string(leaderboardId));
}

bool ScriptedGameServices::CompletePendingSignIn() {
  if (!pending_) return false;
  // The slot is emptied before the callback runs, so a callback that signs in again can leave a
  // new completion there without losing it.
  Completion done = std::move(pending_);
  pending_ = nullptr;
  signedIn = signInSucceeds;
  done(signInSucceeds);
  return true;
}

int ScriptedGameServices::Count(std::string_view prefix) const {
  int n = 0;
  for (const std::string& c : calls) n += c.starts_with(prefix) ? 1 : 0;
  return n;
}

}  // namespace verdant
