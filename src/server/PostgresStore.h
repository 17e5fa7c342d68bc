#pragma once

#include <string>

#include "server/SqlStore.h"
#include "server/Store.h"

namespace verdant::server {

// The store in a PostgreSQL database, which several server processes can share: every change
// is one transaction, and the migrations at start are taken under an advisory lock so two
// processes starting together do not both run them.
class PostgresStore : public Store {
 public:
  PostgresStore(const std::string& address, int connections);
  ~PostgresStore() override;

  std::string Kind() const override { return "postgres"; }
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
  std::vector<BoardEntry> AroundRanked(std::string_view board, const BoardEntry& row, int count) override;
  std::optional<SaveInfo> LatestSaveInfo(std::string_view playerId) override;
  std::optional<StoredSave> LatestSave(std::string_view playerId) override;
  PutSaveResult PutSave(std::string_view playerId, int64_t baseVersion, std::string_view bytes,
                        const SaveInfo& info) override;

  class Connection;

 private:
  ConnectionPool<Connection> pool_;
};

}  // namespace verdant::server
