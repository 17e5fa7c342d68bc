#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verdant::server {

// One row of a board: a player's best score on it. Boards order by score, highest first; equal
// scores by who reached them first, then by player id, so every row has one place.
struct BoardEntry {
  int64_t rank = 0;  // 1 + the number of players with a strictly higher score (ties share it)
  std::string playerId;
  std::string name;
  int64_t score = 0;
  double at = 0;  // seconds since 1970 UTC when the score was reached
};

struct TokenRow {
  std::string playerId;
  std::string hash;
};

// What is kept of a player's latest save beside its bytes.
struct SaveInfo {
  int64_t version = 0;  // 1 for the first upload, one more for each
  std::string hash;     // SHA-256 of the bytes, hexadecimal
  int32_t level = 0;
  int64_t gold = 0;
  double uploadedAt = 0;  // seconds since 1970 UTC
  int64_t size = 0;
  std::string start;  // what the score bound starts from, as JSON (ScoreBound::Start)
};

struct StoredSave {
  SaveInfo info;
  std::string bytes;
};

// The outcome of storing a save on top of the version the device last saw.
struct PutSaveResult {
  bool stored = false;
  SaveInfo current;  // the save now stored: the new one, or the newer one that stopped it
};

// The service's storage: players, their device tokens (as hashes), link codes (as hashes),
// boards and saves. Every operation is safe to call from many threads at once; each back-end
// gives each thread its own connection. Errors of the database throw std::runtime_error.
class Store {
 public:
  virtual ~Store() = default;

  // "sqlite" or "postgres".
  virtual std::string Kind() const = 0;

  virtual void CreatePlayer(std::string_view playerId, std::string_view name, double now) = 0;
  // When the player registered; empty when there is no such player.
  virtual std::optional<double> PlayerCreatedAt(std::string_view playerId) = 0;
  virtual std::optional<std::string> PlayerName(std::string_view playerId) = 0;

  virtual void AddToken(std::string_view tokenHash, std::string_view playerId, double now) = 0;
  // The stored token row whose hash is `tokenHash`: the player and the hash as stored.
  virtual std::optional<TokenRow> PlayerForToken(std::string_view tokenHash) = 0;

  virtual void AddLinkCode(std::string_view codeHash, std::string_view playerId, double expiresAt) = 0;
  // Takes a code: the player it was made for, when it exists and has not expired; it is gone
  // afterwards either way, so two devices racing for one code cannot both have it.
  virtual std::optional<std::string> TakeLinkCode(std::string_view codeHash, double now) = 0;

  // Keeps the player's best score on the board; returns the best after the post.
  virtual int64_t PostScore(std::string_view board, std::string_view playerId, std::string_view name, int64_t score,
                            double now) = 0;
  virtual std::vector<BoardEntry> Top(std::string_view board, int limit) = 0;
  // The player's row with its rank; empty when the player has no score on the board.
  virtual std::optional<BoardEntry> Find(std::string_view board, std::string_view playerId) = 0;
  // Up to `count` rows just above (better than) and just below a row, with the row itself in
  // its place, in board order. Only the row's own rank is filled in.
  virtual std::vector<BoardEntry> Around(std::string_view board, const BoardEntry& row, int count) = 0;
  // How many players' scores s on the board have low < s <= high.
  virtual int64_t CountBetween(std::string_view board, int64_t low, int64_t high) = 0;
  // Around, with every row's rank worked out from the row's own (which `row` carries): only the
  // scores between a neighbour and the row are counted. A store across a network does it all in
  // one round trip.
  virtual std::vector<BoardEntry> AroundRanked(std::string_view board, const BoardEntry& row, int count) {
    std::vector<BoardEntry> rows = Around(board, row, count);
    for (BoardEntry& e : rows) {
      if (e.score > row.score) e.rank = row.rank - CountBetween(board, row.score, e.score);
      else if (e.score < row.score) e.rank = row.rank + CountBetween(board, e.score, row.score);
      else e.rank = row.rank;
    }
    return rows;
  }

  virtual std::optional<SaveInfo> LatestSaveInfo(std::string_view playerId) = 0;
  virtual std::optional<StoredSave> LatestSave(std::string_view playerId) = 0;
  // Stores the save as version baseVersion + 1 when the stored version is baseVersion (0: none
  // yet); otherwise stores nothing and tells which version is there.
  virtual PutSaveResult PutSave(std::string_view playerId, int64_t baseVersion, std::string_view bytes,
                                const SaveInfo& info) = 0;
};

// Opens the store an address names: "sqlite:PATH" or "postgres://..." / "postgresql://...".
// Runs the schema's migrations. Throws std::runtime_error with a message for the operator.
std::unique_ptr<Store> OpenStore(const std::string& address, int connections);

}  // namespace verdant::server
