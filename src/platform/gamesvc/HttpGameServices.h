#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameServicesSdk.h"
#include "engine/HttpClient.h"

namespace verdant {

class Storage;

// The game service on Verdant's own server (verdant-server): the first sign-in registers this
// device and keeps its token in a file of its own in the data folder (never logged, never
// shown); scores, the board, cloud saves and device links are calls to the server's /v1 API.
// Every call goes through the engine's non-blocking HttpClient with its time limits and
// completes during a later frame's Poll; a call that cannot reach the server fails with a short
// notice and changes nothing of the player's.
class HttpGameServices : public GameServicesSdk {
 public:
  static constexpr const char* kTokenFile = "cloud-token.json";
  static constexpr const char* kSaveStateFile = "cloud-save.json";  // the last save version seen
  static constexpr int kTopCount = 10;

  // What data/services.json says: the server's address ("http://host:port", no trailing path),
  // empty for none, or "origin" for the web page's own server in the browser.
  struct Config {
    std::string server;
    double connectSeconds = 5;
    double totalSeconds = 10;
  };
  // The file's text; nullopt with `error` naming the field when it is malformed.
  static std::optional<Config> ParseConfig(std::string_view text, std::string& error);

  HttpGameServices(HttpClient* http, const Storage* storage, Config config);
  ~HttpGameServices() override;

  void InitializeInstance(const GameServicesClientConfig& config) override;
  void SetDebugLogEnabled(bool enabled) override { debugLog_ = enabled; }
  void Activate() override { activated_ = initialized_; }
  void Authenticate(bool silent, Completion done) override;
  void AuthenticateLocalUser(Completion done) override;
  void ReportScore(int64_t score, std::string_view leaderboardId, Completion done) override;
  void ShowLeaderboardUI(std::string_view leaderboardId) override;
  bool CloseOnBack() override;
  bool IsAuthenticated() const override { return signedIn_; }
  void Poll() override;

  void LoadTopScores(std::string_view leaderboardId, int count, RowsCompletion done) override;
  void LoadPlayerRank(std::string_view leaderboardId, RankCompletion done) override;
  void LoadScoresAroundPlayer(std::string_view leaderboardId, RowsCompletion done) override;
  void UploadSave(std::string bytes, SaveCompletion done) override;
  void ReplaceCloudSave(std::string bytes, int64_t cloudVersion, SaveCompletion done) override;
  void DownloadSave(SaveCompletion done) override;
  void CreateLinkCode(TextCompletion done) override;
  void LinkDevice(std::string code, TextCompletion done) override;

  void SetLeaderboardTitle(std::string leaderboardId, std::string title);
  // Short lines for the player (offline, refused); the app shows them as the game's notices.
  std::function<void(const std::string&)> onNotice;

  // The player id this device is signed in as; empty before the first sign-in.
  const std::string& PlayerId() const { return playerId_; }
  size_t InFlight() const { return calls_.size(); }

  static std::string Base64(std::string_view bytes);
  static std::optional<std::string> FromBase64(std::string_view text);

 private:
  struct Call;
  using Answer = std::function<void(const HttpResponse&)>;
  void Start(HttpMessage message, Answer answer);
  HttpMessage Authorised(std::string method, std::string path, std::string body = {}) const;
  void Register(Completion done);
  void SendSave(std::string bytes, int64_t baseVersion, SaveCompletion done);
  void Notice(const std::string& line) const;
  void Debug(std::string_view line) const;
  bool LoadToken();
  bool StoreToken(const std::string& playerId, const std::string& token);
  int64_t KnownVersion() const;
  void StoreVersion(int64_t version) const;

  HttpClient* http_;
  const Storage* storage_;
  Config config_;
  std::vector<std::unique_ptr<Call>> calls_;
  std::vector<std::pair<std::string, std::string>> titles_;
  std::string playerId_;
  std::string token_;
  bool registering_ = false;
  int postsInFlight_ = 0;
  std::string showAfterPosts_;  // a board to show once the scores on their way have landed
  std::vector<Completion> waitingForRegistration_;
  bool initialized_ = false;
  bool activated_ = false;
  bool signedIn_ = false;
  bool debugLog_ = false;
};

}  // namespace verdant
