/*
 * Declares the SQLite back-end of Store, which serves calls from several threads through a fixed
 * pool of connections. Calls borrow a connection for their length, and transactions that write
 * also queue on one mutex shared by all the connections.
 */
#pragma once

#include <mutex>
#include <string>

#include "server/SqlStore.h"
#include "server/Store.h"

struct sqlite3;

namespace verdant::server {

// The store in one SQLite file in write-ahead-log mode: readers never wait for the writer, and
// writes from several threads take turns through SQLite's own lock.
class SqliteStore : public Store {
 public:
  // Opens or creates the file and runs pending migrations before returning. Throws
  // std::runtime_error when that fails or when the database has a newer schema than this code
  // knows.
  SqliteStore(const std::string& path, int connections);
  ~SqliteStore() override;

  std::string Kind() const override { return "sqlite"; }
  void CreatePlayer(std::string_view playerId, std::string_view name, double now) override;
  std::optional<double> PlayerCreatedAt(std::string_view playerId) override;
  std::optional<std::string> PlayerName(std::string_view playerId) override;
  void AddToken(std::string_view tokenHash, std::string_view playerId, double now) override;
  std::optional<TokenRow> PlayerForToken(std::string_view tokenHash) override;
  void AddLinkCode(std::string_view codeHash, std::string_view playerId, double expiresAt) override;
  std::optional<std::string> TakeLinkCode(std::string_view codeHash, double now) override;
  int64_t PostScore(std::string_view board, std::string_view playerId, std::string_view name, int64_t score,
                    double now) override;
  std::vector<BoardEntry> Top(std::string_view board, int limit) override;
  std::optional<BoardEntry> Find(std::string_view board, std::string_view playerId) override;
  std::vector<BoardEntry> Around(std::string_view board, const BoardEntry& row, int count) override;
  int64_t CountBetween(std::string_view board, int64_t low, int64_t high) override;
  std::optional<SaveInfo> LatestSaveInfo(std::string_view playerId) override;
  std::optional<StoredSave> LatestSave(std::string_view playerId) override;
  PutSaveResult PutSave(std::string_view playerId, int64_t baseVersion, std::string_view bytes,
                        const SaveInfo& info) override;

  // Only declared here, which keeps sqlite3.h out of this header. The constructor and destructor
  // are therefore defined in the .cpp, where the type is complete.
  class Connection;

 private:
  std::mutex writers_;  // before pool_: the connections point at it
  ConnectionPool<Connection> pool_;
};

}  // namespace verdant::server
