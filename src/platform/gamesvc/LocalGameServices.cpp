/*
 * Keeps leaderboard scores and one save copy in files through Storage, and calls each completion
 * before the request returns. Sign-in depends on earlier calls: Authenticate succeeds after
 * InitializeInstance, and ReportScore also needs Activate. Scores are not cached in the object:
 * each request reads and parses the whole board file again, and a post changes the parsed map,
 * trims the board with Keep and writes the full text back.
 */
#include "platform/gamesvc/LocalGameServices.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <type_traits>

#include "engine/Engine.h"
#include "engine/FloatText.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "persistence/SaveFormat.h"
#include "platform/gamesvc/LocalLeaderboardPanel.h"

namespace verdant {
namespace {
// Parse compares the first line with this exactly and reads a file that differs as empty, so
// changing the text here drops the boards players already have.
constexpr std::string_view kHeader = "verdant-leaderboard 1";

double SystemNow() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// The order of steps matters. Equal scores must be neighbours for std::unique, which keeps the
// first of a run, so the earlier date has to sort first. Trimming comes last so that duplicates
// take up no places. For example 50 at time 200, 70 at 100 and 50 at 90 become 70 at 100 and 50 at
// 90.
void Keep(std::vector<LocalGameServices::Score>& scores) {
  std::stable_sort(scores.begin(), scores.end(), [](const auto& a, const auto& b) {
    if (a.score != b.score) return a.score > b.score;
    return a.timestamp < b.timestamp;
  });
  // One line per score: posting the same gold again keeps the date it was first reached.
  scores.erase(
      std::unique(scores.begin(), scores.end(), [](const auto& a, const auto& b) { return a.score == b.score; }),
      scores.end());
  if (scores.size() > LocalGameServices::kKeptScores) scores.resize(LocalGameServices::kKeptScores);
}
}  // namespace

LocalGameServices::LocalGameServices(const Storage* storage) : now(SystemNow), storage_(storage) {}

// Identifiers are written unescaped into tab-separated lines, so a tab or newline in one would
// break the file's structure. The plain character ranges also keep the answer independent of the
// locale.
bool LocalGameServices::IsValidId(std::string_view id) {
  if (id.empty() || id.size() > 100) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
  });
}

void LocalGameServices::Debug(std::string_view line) const {
  if (debugLog_) Log::Info(std::string("game services: ") + std::string(line));
}

void LocalGameServices::InitializeInstance(const GameServicesClientConfig&) {
  initialized_ = true;
  Debug("initialised");
}

void LocalGameServices::Authenticate(bool silent, Completion done) {
  // The silent flag changes only the debug line; success depends on InitializeInstance having run.
  signedIn_ = initialized_;
  Debug(std::string(silent ? "silent" : "interactive") + " sign-in " + (signedIn_ ? "succeeded" : "failed"));
  if (done) done(signedIn_);
}

// This overwrites what Authenticate set, so a call before Activate leaves the player signed out.
void LocalGameServices::AuthenticateLocalUser(Completion done) {
  // The engine's local user signs in through the activated platform only.
  signedIn_ = activated_;
  Debug(std::string("local user sign-in ") + (signedIn_ ? "succeeded" : "failed"));
  if (done) done(signedIn_);
}

LocalGameServices::Boards LocalGameServices::Parse(std::string_view text) {
  Boards boards;
  size_t pos = 0;
  bool first = true;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (first) {
      first = false;
      if (line != kHeader) return {};
      continue;
    }
    const size_t t1 = line.find('\t');
    // Without a first tab, t2 takes over npos, so the single test below covers a line with no tab
    // and a line with one.
    const size_t t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
    if (t2 == std::string_view::npos) continue;
    const std::string_view id = line.substr(0, t1);
    Score s;
    // The date must be finite because a NaN would break the strict ordering that the sort in Keep
    // relies on.
    if (!IsValidId(id) || !ParseNumber(line.substr(t1 + 1, t2 - t1 - 1), s.score) ||
        !ParseNumber(line.substr(t2 + 1), s.timestamp) || !std::isfinite(s.timestamp)) {
      continue;
    }
    auto it = boards.find(id);
    if (it == boards.end()) {
      // Once the limit is reached, lines for new boards are skipped, but later lines for boards
      // already known are still read.
      if (boards.size() >= kMaxBoards) continue;
      it = boards.emplace(std::string(id), std::vector<Score>{}).first;
    }
    // Up to 40 lines per board are taken in before Keep cuts them to ten, which leaves room for
    // duplicates and lines out of order while bounding the memory used. Lines past that are
    // ignored, whatever their score.
    if (it->second.size() < kKeptScores * 4) it->second.push_back(s);
  }
  for (auto& [id, scores] : boards) Keep(scores);
  return boards;
}

// Writes the header, then identifier, score and date in whole seconds on each line. A board
// without scores has no line and so does not survive a round trip through Parse.
std::string LocalGameServices::Serialize(const Boards& boards) {
  std::string out(kHeader);
  out += '\n';
  char buf[64];
  for (const auto& [id, scores] : boards) {
    for (const Score& s : scores) {
      out += id;
      out += '\t';
      // An int64_t needs at most 20 characters with its sign, so to_chars cannot run out of room
      // and its error code is not checked.
      out.append(buf, std::to_chars(buf, buf + sizeof buf, s.score).ptr);
      out += '\t';
      out += FloatText::Format(std::floor(s.timestamp));
      out += '\n';
    }
  }
  return out;
}

// No storage, an unread file, an oversized one and a foreign one all come back as an empty map, so
// callers cannot tell these from a board without scores.
LocalGameServices::Boards LocalGameServices::Load() const {
  if (!storage_) return {};
  const std::optional<std::string> text = storage_->Read(kFileName);
  if (!text) return {};
  if (text->size() > kMaxFileBytes) {
    Log::Warning("the leaderboard file is too large to be ours; it is ignored");
    return {};
  }
  return Parse(*text);
}

void LocalGameServices::ReportScore(int64_t score, std::string_view leaderboardId, Completion done) {
  bool ok = false;
  if (signedIn_ && activated_ && storage_ && IsValidId(leaderboardId)) {
    Boards boards = Load();
    auto it = boards.find(leaderboardId);
    // A board already in the file accepts scores even when all 16 places are taken; a seventeenth
    // identifier is refused and nothing is written.
    if (it != boards.end() || boards.size() < kMaxBoards) {
      if (it == boards.end()) it = boards.emplace(std::string(leaderboardId), std::vector<Score>{}).first;
      const double t = now ? now() : SystemNow();
      // A clock value that is not finite is stored as 0, which keeps it out of the sort in Keep
      // and counts as the earliest date among equal scores.
      it->second.push_back({score, std::isfinite(t) ? std::floor(t) : 0.0});
      Keep(it->second);
      // Success means the file was written, not that the score made the board: one below ten
      // better scores is trimmed by Keep and still reports true.
      ok = storage_->Write(kFileName, Serialize(boards));
    }
  }
  Debug(std::string("score ") + std::to_string(score) + (ok ? " posted" : " not posted"));
  if (done) done(ok);
}

// The rank is the row's position, since Scores comes best first: 900 and 700 with a count of 1
// give just rank 1 with 900. A count of zero or less gives no rows. When signed out the rows are
// still filled in, so the flag has to be checked.
void LocalGameServices::LoadTopScores(std::string_view leaderboardId, int count, RowsCompletion done) {
  std::vector<LeaderboardRow> rows;
  for (const Score& s : Scores(leaderboardId)) {
    if (static_cast<int>(rows.size()) >= count) break;
    rows.push_back({static_cast<int64_t>(rows.size()) + 1, "You", s.score, true});
  }
  if (done) done(signedIn_, std::move(rows));
}

void LocalGameServices::LoadPlayerRank(std::string_view leaderboardId, RankCompletion done) {
  // With a single local player the rank is 1 as soon as one score is kept, and 0 stands for no
  // score.
  if (done) done(signedIn_, Scores(leaderboardId).empty() ? 0 : 1);
}

void LocalGameServices::LoadScoresAroundPlayer(std::string_view leaderboardId, RowsCompletion done) {
  LoadTopScores(leaderboardId, static_cast<int>(kKeptScores), std::move(done));
}

// The version is a constant 1 because a new copy simply replaces the old one. The details passed
// back carry no bytes and are filled in on failure too, so only the flag tells whether the copy
// was kept.
void LocalGameServices::UploadSave(std::string bytes, SaveCompletion done) {
  const double t = now ? now() : SystemNow();
  const bool ok = signedIn_ && storage_ && storage_->Write(kCloudFileName, bytes);
  CloudSave kept;
  kept.version = 1;
  kept.savedAt = std::floor(t);
  if (done) done(ok, kept, ok ? "" : "The copy could not be kept");
}

void LocalGameServices::DownloadSave(SaveCompletion done) {
  CloudSave kept;
  std::optional<std::string> bytes = signedIn_ && storage_ ? storage_->Read(kCloudFileName) : std::nullopt;
  if (!bytes) {
    if (done) done(false, kept, "There is no save in the cloud yet");
    return;
  }
  kept.version = 1;
  // Bytes that do not parse as a save are still delivered as a success, with level, gold and date
  // left at their defaults. The date comes from inside the save, not from the time of the upload.
  if (const SaveResult<GameData> save = SaveFormat::Read(*bytes); save.Ok()) {
    if (save.value->playerData) {
      kept.level = save.value->playerData->level;
      kept.gold = save.value->playerData->gold;
    }
    if (save.value->loginData) kept.savedAt = save.value->loginData->lastTimeStamp;
  }
  kept.bytes = std::move(*bytes);
  if (done) done(true, std::move(kept), "");
}

void LocalGameServices::SetLeaderboardTitle(std::string leaderboardId, std::string title) {
  titles_[std::move(leaderboardId)] = std::move(title);
}

// Returns a copy because the parsed map lives only for this call.
std::vector<LocalGameServices::Score> LocalGameServices::Scores(std::string_view leaderboardId) const {
  const Boards boards = Load();
  auto it = boards.find(leaderboardId);
  return it == boards.end() ? std::vector<Score>{} : it->second;
}

void LocalGameServices::ShowLeaderboardUI(std::string_view leaderboardId) {
  Scene* scene = Scene::Active();
  if (!scene || !signedIn_) return;
  auto title = titles_.find(leaderboardId);
  LocalLeaderboardPanel::Show(*scene, title == titles_.end() ? std::string(leaderboardId) : title->second,
                              Scores(leaderboardId));
  Debug("leaderboard shown");
}

// False means no panel was showing, so the caller can tell whether this Back press was used up
// here.
bool LocalGameServices::CloseOnBack() {
  Scene* scene = Scene::Active();
  if (!scene || !LocalLeaderboardPanel::Find(*scene)) return false;
  LocalLeaderboardPanel::Close(*scene);
  Debug("leaderboard closed by Back");
  return true;
}

}  // namespace verdant
