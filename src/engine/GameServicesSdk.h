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

// One row of a leaderboard as the service shows it.
struct LeaderboardRow {
  int64_t rank = 0;  // 1 for the best; equal scores share a rank
  std::string name;
  int64_t score = 0;
  bool isPlayer = false;  // the signed-in player's own row
};

// The player's save as the cloud keeps it.
struct CloudSave {
  int64_t version = 0;  // one more for each upload
  int32_t level = 0;
  int64_t gold = 0;
  double savedAt = 0;  // seconds since 1970-01-01 00:00 UTC
  std::string bytes;   // the save file (a download only)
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

  // The online part: boards beyond the player's own scores, cloud saves and linked devices. A
  // service without it fails each call at once with `problem` saying so.
  using RowsCompletion = std::function<void(bool success, std::vector<LeaderboardRow> rows)>;
  using RankCompletion = std::function<void(bool success, int64_t rank)>;  // 0: no score yet
  // `problem` is a short line for the player on failure; a refused upload carries the cloud's
  // own save (without its bytes) as `save`.
  using SaveCompletion = std::function<void(bool success, CloudSave save, std::string problem)>;
  using TextCompletion = std::function<void(bool success, std::string text)>;
  static constexpr const char* kNoOnlineService = "There is no online service";

  // Moves calls in flight on; the engine calls it at the start of every frame, after the web
  // client's poll. Completions of calls that waited on the network run from here.
  virtual void Poll() {}
  // The best `count` rows of a board, best first.
  virtual void LoadTopScores(std::string_view leaderboardId, int count, RowsCompletion done) {
    (void)leaderboardId, (void)count;
    if (done) done(false, {});
  }
  virtual void LoadPlayerRank(std::string_view leaderboardId, RankCompletion done) {
    (void)leaderboardId;
    if (done) done(false, 0);
  }
  // The rows just above and below the player's, the player's own among them.
  virtual void LoadScoresAroundPlayer(std::string_view leaderboardId, RowsCompletion done) {
    (void)leaderboardId;
    if (done) done(false, {});
  }
  // Keeps `bytes` as the player's save in the cloud.
  virtual void UploadSave(std::string bytes, SaveCompletion done) {
    (void)bytes;
    if (done) done(false, {}, kNoOnlineService);
  }
  // Keeps `bytes` over the cloud's save of version `cloudVersion`, which a refused upload
  // reported: the player chose this garden over the cloud's. Refused as an upload is when the
  // cloud has moved on from that version meanwhile.
  virtual void ReplaceCloudSave(std::string bytes, int64_t cloudVersion, SaveCompletion done) {
    (void)bytes, (void)cloudVersion;
    if (done) done(false, {}, kNoOnlineService);
  }
  // The player's latest save in the cloud, with its bytes.
  virtual void DownloadSave(SaveCompletion done) {
    if (done) done(false, {}, kNoOnlineService);
  }
  // A one-time code another device enters to play as this player; `text` is the code.
  virtual void CreateLinkCode(TextCompletion done) {
    if (done) done(false, kNoOnlineService);
  }
  // Makes this device one of the player's a code was made for; `text` is the problem on failure.
  virtual void LinkDevice(std::string code, TextCompletion done) {
    (void)code;
    if (done) done(false, kNoOnlineService);
  }
};

}  // namespace verdant
