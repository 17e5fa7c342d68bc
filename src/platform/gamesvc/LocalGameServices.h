#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameServicesSdk.h"

namespace verdant {

class Storage;

// The game service of a desktop without one: a local stand-in the player can see. Sign-in
// succeeds for the one local player; scores go to a small file in the data folder, written
// atomically; a leaderboard shows as a panel over the game with the best scores and their
// dates. Everything completes at once, on the caller's frame.
class LocalGameServices : public GameServicesSdk {
 public:
  static constexpr const char* kFileName = "leaderboard.txt";
  static constexpr size_t kMaxFileBytes = 64 * 1024;  // a larger file is not ours: ignored
  static constexpr size_t kKeptScores = 10;           // per leaderboard
  static constexpr size_t kMaxBoards = 16;

  struct Score {
    int64_t score = 0;
    double timestamp = 0.0;  // seconds since 1970-01-01 00:00 UTC
  };
  using Boards = std::map<std::string, std::vector<Score>, std::less<>>;

  explicit LocalGameServices(const Storage* storage);

  void InitializeInstance(const GameServicesClientConfig& config) override;
  void SetDebugLogEnabled(bool enabled) override { debugLog_ = enabled; }
  void Activate() override { activated_ = initialized_; }
  void Authenticate(bool silent, Completion done) override;
  void AuthenticateLocalUser(Completion done) override;
  void ReportScore(int64_t score, std::string_view leaderboardId, Completion done) override;
  void ShowLeaderboardUI(std::string_view leaderboardId) override;
  bool CloseOnBack() override;  // the leaderboard panel, when it shows
  bool IsAuthenticated() const override { return signedIn_; }
  // The board is the player's own kept scores; the cloud is a copy in the data folder
  // (kCloudFileName); linking needs a real service and fails.
  void LoadTopScores(std::string_view leaderboardId, int count, RowsCompletion done) override;
  void LoadPlayerRank(std::string_view leaderboardId, RankCompletion done) override;
  void LoadScoresAroundPlayer(std::string_view leaderboardId, RowsCompletion done) override;
  void UploadSave(std::string bytes, SaveCompletion done) override;
  // The copy here never conflicts: replacing it is keeping it.
  void ReplaceCloudSave(std::string bytes, int64_t cloudVersion, SaveCompletion done) override {
    (void)cloudVersion;
    UploadSave(std::move(bytes), std::move(done));
  }
  void DownloadSave(SaveCompletion done) override;
  static constexpr const char* kCloudFileName = "cloud-save.local";

  // The name the panel shows for a leaderboard (its identifier without one).
  void SetLeaderboardTitle(std::string leaderboardId, std::string title);
  // The kept scores of a leaderboard, best first, as the file holds them.
  std::vector<Score> Scores(std::string_view leaderboardId) const;

  // The wall clock, seconds since 1970 UTC; tests set a fixed one.
  std::function<double()> now;

  // The file's text form, for tests: unreadable lines are skipped, a file that is not ours
  // reads as empty. Scores are kept best first, equal scores by their first date.
  static Boards Parse(std::string_view text);
  static std::string Serialize(const Boards& boards);
  static bool IsValidId(std::string_view id);

 private:
  void Debug(std::string_view line) const;
  Boards Load() const;

  const Storage* storage_;
  std::map<std::string, std::string, std::less<>> titles_;
  bool initialized_ = false;
  bool activated_ = false;
  bool signedIn_ = false;
  bool debugLog_ = false;
};

}  // namespace verdant
