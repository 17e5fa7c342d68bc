/*
 * Keeps players, tokens, link codes, scores and saves in PostgreSQL through a pool of connections.
 * The constructor brings the schema up to date on one connection before it opens the others. Each
 * query method borrows a connection through the pool and runs inside Guard; writes use a
 * transaction that takes effect only at its commit, and reads run without one. PostScore changes
 * the score groups in the same transaction as the score itself, because Find derives ranks from
 * those groups.
 */
#include "server/PostgresStore.h"

#include "server/ScoreBuckets.h"

#include <pqxx/pqxx>

#include <cmath>
#include <map>
#include <stdexcept>

namespace verdant::server {
namespace {

// Entry v brings a database from version v to v + 1. Databases record the versions they have
// applied and skip them, so new steps go at the end and existing ones must keep their place and
// text.
constexpr const char* kMigrations[] = {
    // 1: players, tokens, link codes, boards, saves
    "CREATE TABLE players (id TEXT PRIMARY KEY, name TEXT NOT NULL, created_at DOUBLE PRECISION NOT NULL);"
    "CREATE TABLE tokens (hash TEXT PRIMARY KEY, player_id TEXT NOT NULL REFERENCES players(id),"
    "  created_at DOUBLE PRECISION NOT NULL);"
    "CREATE TABLE link_codes (hash TEXT PRIMARY KEY, player_id TEXT NOT NULL REFERENCES players(id),"
    "  expires_at DOUBLE PRECISION NOT NULL);"
    // tb orders equal scores: the earlier score has the larger value (minus its microseconds).
    "CREATE TABLE scores (board TEXT NOT NULL, player_id TEXT NOT NULL REFERENCES players(id),"
    "  name TEXT NOT NULL, score BIGINT NOT NULL, at DOUBLE PRECISION NOT NULL, tb BIGINT NOT NULL,"
    "  PRIMARY KEY (board, player_id));"
    "CREATE INDEX scores_order ON scores (board, score, tb, player_id);"
    "CREATE TABLE saves (player_id TEXT PRIMARY KEY REFERENCES players(id), version BIGINT NOT NULL,"
    "  hash TEXT NOT NULL, bytes BYTEA NOT NULL, level INTEGER NOT NULL, gold BIGINT NOT NULL,"
    "  uploaded_at DOUBLE PRECISION NOT NULL, start TEXT NOT NULL);",
    // 2: how many players each group of scores holds, for rank lookups (ScoreBuckets); filled
    // from the scores already there by the code below
    "CREATE TABLE score_counts (board TEXT NOT NULL, bucket BIGINT NOT NULL, n BIGINT NOT NULL,"
    "  PRIMARY KEY (board, bucket));",
};
constexpr long kMigrationLock = 0x76657264;  // any number of our own: "verd"

// The statements of a rank lookup, prepared once on every connection (their plans are made
// once, not at each lookup). See Find and AroundRanked.
constexpr const char* kTokenSql = "SELECT player_id, hash FROM tokens WHERE hash = $1";
// The last column counts the players with a better score. For a score of 1000, ten bits long,
// shift is 1 and the group is 512 + 244 = 756, which holds 1000 and 1001: the first sum takes the
// groups above 756, the second count the scores of 1001. Below 256 shift is 0 and the second count
// is empty. The arithmetic must agree with ScoreBuckets::Of, which fills the table.
constexpr const char* kFindSql =
    "WITH me AS (SELECT player_id, name, score, at, "
    "CASE WHEN score < 256 THEN 0 ELSE length(ltrim(score::bit(64)::text, '0')) - 9 END AS shift "
    "FROM scores WHERE board = $1 AND player_id = $2) "
    "SELECT player_id, name, score, at, "
    "(SELECT COALESCE(SUM(n), 0) FROM score_counts WHERE board = $1 AND bucket > CASE WHEN me.score < 256 "
    "THEN me.score ELSE ((me.shift + 1)::bigint << 8) | ((me.score >> me.shift) & 255) END) + "
    "(SELECT COUNT(*) FROM scores WHERE board = $1 AND score > me.score AND "
    "score <= (me.score | ((1::bigint << me.shift) - 1))) FROM me";
// Comparing (score, tb, player_id) as a whole follows the order of the scores_order index, so each
// side is a short walk from the given row, at most $5 rows long. The ranges counted leave out the
// lower score and include the higher one, which makes each count exactly the difference between
// two ranks.
constexpr const char* kAroundSql =
    "WITH near AS ("
    "(SELECT player_id, name, score, at, tb, 1 AS side FROM scores WHERE board = $1 AND "
    "(score, tb, player_id) > ($2, $3, $4) ORDER BY score, tb, player_id LIMIT $5) "
    "UNION ALL "
    "(SELECT player_id, name, score, at, tb, 0 AS side FROM scores WHERE board = $1 AND "
    "(score, tb, player_id) < ($2, $3, $4) ORDER BY score DESC, tb DESC, player_id DESC LIMIT $5)) "
    "SELECT player_id, name, score, at, side, CASE "
    "WHEN near.score > $2 THEN (SELECT COUNT(*) FROM scores s WHERE s.board = $1 AND s.score > $2 AND "
    "s.score <= near.score) "
    "WHEN near.score < $2 THEN (SELECT COUNT(*) FROM scores s WHERE s.board = $1 AND s.score > near.score AND "
    "s.score <= $2) "
    "ELSE 0 END FROM near ORDER BY score DESC, tb DESC, player_id DESC";

// A time of 1.5 s gives -1500000 and 2.0 s gives -2000000, so the earlier one comes first in
// descending order. Around and AroundRanked recompute this from a row's time, so the formula must
// keep matching the values already stored.
int64_t TieBreak(double at) { return -std::llround(at * 1e6); }
std::string S(std::string_view v) { return std::string(v); }

// Expects player_id, name, score and at as the first four columns; later columns and the rank are
// left to the caller.
BoardEntry ReadEntry(const pqxx::row& r) {
  BoardEntry e;
  e.playerId = r[0].as<std::string>();
  e.name = r[1].as<std::string>();
  e.score = r[2].as<int64_t>();
  e.at = r[3].as<double>();
  return e;
}

// The column order is fixed: version, hash, level, gold, uploaded_at, length(bytes), start. Each
// query that ends here must select them in this order.
SaveInfo ReadInfo(const pqxx::row& r) {
  SaveInfo i;
  i.version = r[0].as<int64_t>();
  i.hash = r[1].as<std::string>();
  i.level = r[2].as<int32_t>();
  i.gold = r[3].as<int64_t>();
  i.uploadedAt = r[4].as<double>();
  i.size = r[5].as<int64_t>();
  i.start = r[6].as<std::string>();
  return i;
}

// Database failures reach the caller as the store's own error type.
template <class Fn>
auto Guard(Fn&& fn) {
  // Only pqxx failures are rewrapped; other exceptions, such as the constructor's own version
  // error, pass through unchanged.
  try {
    return fn();
  } catch (const pqxx::failure& e) {
    throw std::runtime_error(std::string("postgres: ") + e.what());
  }
}

}  // namespace

// One pool entry. Opening and preparing are separate steps, so the first connection can run the
// migrations in between.
class PostgresStore::Connection {
 public:
  explicit Connection(const std::string& address) : db(address) {}
  // After the migrations: the statements name tables they make.
  void Prepare() {
    db.prepare("token", kTokenSql);
    db.prepare("find", kFindSql);
    db.prepare("around", kAroundSql);
  }
  pqxx::connection db;
};

PostgresStore::PostgresStore(const std::string& address, int connections) {
  Guard([&] {
    auto first = std::make_unique<Connection>(address);
    {
      // The inner block destroys the transaction before the connection is prepared and moved into
      // the pool.
      pqxx::work w(first->db);
      // Servers starting together queue here. The lock lasts until the transaction ends, so the
      // next one reads the version only after the first has recorded its steps.
      w.exec_params("SELECT pg_advisory_xact_lock($1)", kMigrationLock);
      w.exec("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, applied_at TIMESTAMPTZ)");
      // An empty table gives 0, so a new database runs every migration.
      const int64_t have = w.exec("SELECT COALESCE(MAX(version), 0) FROM schema_migrations")[0][0].as<int64_t>();
      const int64_t known = static_cast<int64_t>(std::size(kMigrations));
      // An older server must not work on a schema it does not know.
      if (have > known) {
        throw std::runtime_error("postgres: the database is newer than this server (version " + std::to_string(have) +
                                 ")");
      }
      // A database at version 1 starts with kMigrations[1] and records version 2. All steps share
      // one transaction, so a failure in any of them leaves the schema as it was.
      for (int64_t v = have; v < known; ++v) {
        w.exec(kMigrations[v]);
        if (v + 1 == 2) {
          // The groups are computed with ScoreBuckets::Of, as in PostScore; otherwise later posts
          // would lower and raise the wrong rows.
          std::map<std::pair<std::string, int64_t>, int64_t> counts;
          for (const auto& row : w.exec("SELECT board, score FROM scores")) {
            ++counts[{row[0].as<std::string>(), ScoreBuckets::Of(row[1].as<int64_t>())}];
          }
          for (const auto& [key, n] : counts) {
            w.exec_params("INSERT INTO score_counts VALUES ($1, $2, $3)", key.first, key.second, n);
          }
        }
        w.exec_params("INSERT INTO schema_migrations VALUES ($1, now())", v + 1);
      }
      w.commit();
    }
    first->Prepare();
    pool_.Add(std::move(first));
    // Counting starts at 1 because the migrating connection is already in the pool, so there is at
    // least one even when fewer are asked for.
    for (int i = 1; i < connections; ++i) {
      auto more = std::make_unique<Connection>(address);
      more->Prepare();
      pool_.Add(std::move(more));
    }
    return 0;
  });
}

PostgresStore::~PostgresStore() = default;

// An id already in use breaks the primary key and is thrown as an error; the uncommitted
// transaction then rolls back.
void PostgresStore::CreatePlayer(std::string_view playerId, std::string_view name, double now) {
  Guard([&] {
    return pool_.With([&](Connection& c) {
      pqxx::work w(c.db);
      w.exec_params("INSERT INTO players (id, name, created_at) VALUES ($1, $2, $3)", S(playerId), S(name), now);
      w.commit();
      return 0;
    });
  });
}

std::optional<double> PostgresStore::PlayerCreatedAt(std::string_view playerId) {
  return Guard([&] {
    return pool_.With([&](Connection& c) -> std::optional<double> {
      // A single SELECT needs no transaction block, so there is nothing to commit.
      pqxx::nontransaction w(c.db);
      auto r = w.exec_params("SELECT created_at FROM players WHERE id = $1", S(playerId));
      if (r.empty()) return std::nullopt;
      return r[0][0].as<double>();
    });
  });
}

std::optional<std::string> PostgresStore::PlayerName(std::string_view playerId) {
  return Guard([&] {
    return pool_.With([&](Connection& c) -> std::optional<std::string> {
      pqxx::nontransaction w(c.db);
      auto r = w.exec_params("SELECT name FROM players WHERE id = $1", S(playerId));
      if (r.empty()) return std::nullopt;
      return r[0][0].as<std::string>();
    });
  });
}

// The player must already exist, because the token refers to its row; a repeated hash is an error
// too.
void PostgresStore::AddToken(std::string_view tokenHash, std::string_view playerId, double now) {
  Guard([&] {
    return pool_.With([&](Connection& c) {
      pqxx::work w(c.db);
      w.exec_params("INSERT INTO tokens (hash, player_id, created_at) VALUES ($1, $2, $3)", S(tokenHash), S(playerId),
                    now);
      w.commit();
      return 0;
    });
  });
}

// Returns the stored hash beside the player's id, so the caller can compare it with its own.
std::optional<TokenRow> PostgresStore::PlayerForToken(std::string_view tokenHash) {
  return Guard([&] {
    return pool_.With([&](Connection& c) -> std::optional<TokenRow> {
      pqxx::nontransaction w(c.db);
      auto r = w.exec_prepared("token", S(tokenHash));
      if (r.empty()) return std::nullopt;
      return TokenRow{r[0][0].as<std::string>(), r[0][1].as<std::string>()};
    });
  });
}

void PostgresStore::AddLinkCode(std::string_view codeHash, std::string_view playerId, double expiresAt) {
  Guard([&] {
    return pool_.With([&](Connection& c) {
      pqxx::work w(c.db);
      // A code hash already present is taken over by the new player and expiry instead of failing.
      w.exec_params(
          "INSERT INTO link_codes (hash, player_id, expires_at) VALUES ($1, $2, $3) "
          "ON CONFLICT (hash) DO UPDATE SET player_id = excluded.player_id, expires_at = excluded.expires_at",
          S(codeHash), S(playerId), expiresAt);
      w.commit();
      return 0;
    });
  });
}

std::optional<std::string> PostgresStore::TakeLinkCode(std::string_view codeHash, double now) {
  return Guard([&] {
    return pool_.With([&](Connection& c) -> std::optional<std::string> {
      pqxx::work w(c.db);
      // Clearing expired codes first means the next statement needs no time check. A code whose
      // expiry equals now is already gone.
      w.exec_params("DELETE FROM link_codes WHERE expires_at <= $1", now);
      // Deleting and reading in one statement makes a code work once: of two simultaneous calls,
      // only one gets the player back.
      auto r = w.exec_params("DELETE FROM link_codes WHERE hash = $1 RETURNING player_id", S(codeHash));
      // The commit comes before the empty check, so expired codes stay deleted even when the code
      // is not found.
      w.commit();
      if (r.empty()) return std::nullopt;
      return r[0][0].as<std::string>();
    });
  });
}

// Keeps the better of the stored and the new score and returns the one that stands.
int64_t PostgresStore::PostScore(std::string_view board, std::string_view playerId, std::string_view name,
                                 int64_t score, double now) {
  return Guard([&] {
    return pool_.With([&](Connection& c) {
      pqxx::work w(c.db);
      // The player's row is locked first, so two posts of one player take turns on the counts.
      auto before = w.exec_params("SELECT score FROM scores WHERE board = $1 AND player_id = $2 FOR UPDATE", S(board),
                                  S(playerId));
      const bool had = !before.empty();
      const int64_t old = had ? before[0][0].as<int64_t>() : 0;
      // This is the same condition as in the upsert below, and the two must stay alike, or the
      // groups would no longer match the scores. An equal score changes nothing, so the player
      // keeps the earlier time.
      if (!had || score > old) {
        // The player leaves the old group before joining the new one. Going from 1000 to 1001
        // lowers and raises the same group, 756, and leaves its count unchanged.
        if (had) {
          w.exec_params("UPDATE score_counts SET n = n - 1 WHERE board = $1 AND bucket = $2", S(board),
                        ScoreBuckets::Of(old));
        }
        w.exec_params(
            "INSERT INTO score_counts VALUES ($1, $2, 1) ON CONFLICT (board, bucket) DO UPDATE SET n = score_counts.n + 1",
            S(board), ScoreBuckets::Of(score));
      }
      // When the score is not better, the whole row stays as it was, including the old name.
      w.exec_params(
          "INSERT INTO scores (board, player_id, name, score, at, tb) VALUES ($1, $2, $3, $4, $5, $6) "
          "ON CONFLICT (board, player_id) DO UPDATE SET name = excluded.name, score = excluded.score, "
          "at = excluded.at, tb = excluded.tb WHERE excluded.score > scores.score",
          S(board), S(playerId), S(name), score, now, TieBreak(now));
      // Read back because the upsert may have kept the old row: posting 300 over a best of 500
      // returns 500.
      auto r = w.exec_params("SELECT score FROM scores WHERE board = $1 AND player_id = $2", S(board), S(playerId));
      w.commit();
      return r[0][0].as<int64_t>();
    });
  });
}

std::vector<BoardEntry> PostgresStore::Top(std::string_view board, int limit) {
  return Guard([&] {
    return pool_.With([&](Connection& c) {
      pqxx::nontransaction w(c.db);
      auto r = w.exec_params(
          "SELECT player_id, name, score, at FROM scores WHERE board = $1 "
          "ORDER BY score DESC, tb DESC, player_id DESC LIMIT $2",
          S(board), limit);
      std::vector<BoardEntry> rows;
      for (const auto& row : r) rows.push_back(ReadEntry(row));
      for (size_t i = 0; i < rows.size(); ++i) {
        // Equal scores share a rank and the next score skips ahead: 90, 80, 80, 70 rank 1, 2, 2,
        // 4. Position can stand for rank because the list starts at the top of the board.
        rows[i].rank = (i > 0 && rows[i].score == rows[i - 1].score) ? rows[i - 1].rank : static_cast<int64_t>(i) + 1;
      }
      return rows;
    });
  });
}

std::optional<BoardEntry> PostgresStore::Find(std::string_view board, std::string_view playerId) {
  return Guard([&] {
    return pool_.With([&](Connection& c) -> std::optional<BoardEntry> {
      pqxx::nontransaction w(c.db);
      // The row and its rank in one round trip: the players in the groups above the score's own
      // (ScoreBuckets: below 256 a score is its group; above, its highest bit and the 8 bits
      // under it, `shift` being how many bits lie below those), then those above the score
      // within its group, whose highest score is the score with every bit below the 9 set.
      auto r = w.exec_prepared("find", S(board), S(playerId));
      if (r.empty()) return std::nullopt;
      BoardEntry e = ReadEntry(r[0]);
      // The query counts better scores, so a player with nobody above gets rank 1, and tied
      // players get equal ranks, as in Top.
      e.rank = r[0][4].as<int64_t>() + 1;
      return e;
    });
  });
}

// Returns up to count rows on each side of the given row, best first. The neighbours' ranks are
// not filled in here; AroundRanked does that.
std::vector<BoardEntry> PostgresStore::Around(std::string_view board, const BoardEntry& row, int count) {
  return Guard([&] {
    return pool_.With([&](Connection& c) {
      pqxx::nontransaction w(c.db);
      const int64_t tb = TieBreak(row.at);
      // Both sides in one round trip: the rows above (nearest first, marked 1), then below.
      auto r = w.exec_params(
          "(SELECT player_id, name, score, at, 1 AS side FROM scores WHERE board = $1 AND "
          "(score, tb, player_id) > ($2, $3, $4) ORDER BY score, tb, player_id LIMIT $5) "
          "UNION ALL "
          "(SELECT player_id, name, score, at, 0 AS side FROM scores WHERE board = $1 AND "
          "(score, tb, player_id) < ($2, $3, $4) ORDER BY score DESC, tb DESC, player_id DESC LIMIT $5)",
          S(board), row.score, tb, row.playerId, count);
      std::vector<BoardEntry> above;
      std::vector<BoardEntry> rows;
      for (const auto& e : r) {
        if (e[4].as<int>() == 1) above.push_back(ReadEntry(e));
      }
      // Reversing puts the best first: with 85 and 90 above a row of 80, the result starts 90, 85,
      // 80. The strict comparisons leave the row itself out of both sides, so it is added by hand.
      rows.assign(above.rbegin(), above.rend());
      rows.push_back(row);
      for (const auto& e : r) {
        if (e[4].as<int>() == 0) rows.push_back(ReadEntry(e));
      }
      return rows;
    });
  });
}

// The lower bound is excluded and the upper included: between 80 and 90, scores of 90 count and
// scores of 80 do not. For two scores on the board, the result is the distance between their
// ranks.
int64_t PostgresStore::CountBetween(std::string_view board, int64_t low, int64_t high) {
  return Guard([&] {
    return pool_.With([&](Connection& c) {
      pqxx::nontransaction w(c.db);
      return w
          .exec_params("SELECT COUNT(*) FROM scores WHERE board = $1 AND score > $2 AND score <= $3", S(board), low,
                       high)[0][0]
          .as<int64_t>();
    });
  });
}

// Like Around, but with ranks on the neighbours, worked out from row.rank, which the caller must
// have filled in.
std::vector<BoardEntry> PostgresStore::AroundRanked(std::string_view board, const BoardEntry& row, int count) {
  return Guard([&] {
    return pool_.With([&](Connection& c) {
      pqxx::nontransaction w(c.db);
      // The rows on both sides (1: above) and, for each, how many scores lie between it and the
      // row, in one round trip; best first.
      auto r = w.exec_prepared("around", S(board), row.score, TieBreak(row.at), row.playerId, count);
      std::vector<BoardEntry> rows;
      bool placed = false;
      for (const auto& e : r) {
        // Rows arrive best first, so the first one from below marks where the given row belongs.
        if (!placed && e[4].as<int>() == 0) {
          rows.push_back(row);
          placed = true;
        }
        BoardEntry entry = ReadEntry(e);
        const int64_t between = e[5].as<int64_t>();
        // With scores 90, 80, 80, 70 and a row of 80 at rank 2, one score lies between for 90,
        // giving 2 - 1 = 1, and two for 70, giving 2 + 2 = 4. The other 80 keeps rank 2.
        entry.rank =
            entry.score > row.score ? row.rank - between : (entry.score < row.score ? row.rank + between : row.rank);
        rows.push_back(std::move(entry));
      }
      // With nobody below, the loop never placed the row, so it goes last; on a board without
      // neighbours it is the only entry.
      if (!placed) rows.push_back(row);
      return rows;
    });
  });
}

std::optional<SaveInfo> PostgresStore::LatestSaveInfo(std::string_view playerId) {
  return Guard([&] {
    return pool_.With([&](Connection& c) -> std::optional<SaveInfo> {
      pqxx::nontransaction w(c.db);
      // The size is computed in the database, so the save's bytes are not transferred.
      auto r = w.exec_params(
          "SELECT version, hash, level, gold, uploaded_at, length(bytes), start FROM saves WHERE player_id = $1",
          S(playerId));
      if (r.empty()) return std::nullopt;
      return ReadInfo(r[0]);
    });
  });
}

std::optional<StoredSave> PostgresStore::LatestSave(std::string_view playerId) {
  return Guard([&] {
    return pool_.With([&](Connection& c) -> std::optional<StoredSave> {
      pqxx::nontransaction w(c.db);
      auto r = w.exec_params(
          "SELECT version, hash, level, gold, uploaded_at, length(bytes), start, bytes FROM saves "
          "WHERE player_id = $1",
          S(playerId));
      if (r.empty()) return std::nullopt;
      // Column 7 follows the seven that ReadInfo takes. The bytes are decoded from BYTEA with
      // their length, so zero bytes inside a save survive.
      pqxx::binarystring bytes(r[0][7]);
      return StoredSave{ReadInfo(r[0]), bytes.str()};
    });
  });
}

// Stores a save only if baseVersion is still the current version, with 0 meaning that the player
// has none yet. On a refusal, stored is not set and current describes the save in the way, if
// there is one.
PutSaveResult PostgresStore::PutSave(std::string_view playerId, int64_t baseVersion, std::string_view bytes,
                                     const SaveInfo& info) {
  return Guard([&] {
    return pool_.With([&](Connection& c) {
      pqxx::work w(c.db);
      PutSaveResult result;
      // The row lock makes two uploads on one version take turns: the second sees the first's.
      auto r = w.exec_params(
          "SELECT version, hash, level, gold, uploaded_at, length(bytes), start FROM saves WHERE player_id = $1 FOR UPDATE",
          S(playerId));
      if (!r.empty()) {
        result.current = ReadInfo(r[0]);
        // The early returns leave the transaction uncommitted, which rolls it back and releases
        // the row lock.
        if (result.current.version != baseVersion) return result;
      } else if (baseVersion != 0) {
        return result;
      }
      SaveInfo stored = info;
      // Version and size are set here, whatever the caller's info says: an upload based on version
      // 4 is stored as version 5.
      stored.version = baseVersion + 1;
      stored.size = static_cast<int64_t>(bytes.size());
      const pqxx::binarystring blob(bytes.data(), bytes.size());
      // Two first uploads racing: the second one's insert meets the first's row and stores nothing.
      auto done = w.exec_params(
          "INSERT INTO saves (player_id, version, hash, bytes, level, gold, uploaded_at, start) "
          "VALUES ($1, $2, $3, $4, $5, $6, $7, $9) ON CONFLICT (player_id) DO UPDATE SET version = excluded.version, "
          "hash = excluded.hash, bytes = excluded.bytes, level = excluded.level, gold = excluded.gold, "
          "uploaded_at = excluded.uploaded_at, start = excluded.start WHERE saves.version = $8",
          S(playerId), stored.version, stored.hash, blob, stored.level, stored.gold, stored.uploadedAt, baseVersion,
          stored.start);
      if (done.affected_rows() == 0) {
        // The losing upload reads the winner's row, so the caller learns which save it has to deal
        // with.
        auto now = w.exec_params(
            "SELECT version, hash, level, gold, uploaded_at, length(bytes), start FROM saves WHERE player_id = $1",
            S(playerId));
        if (!now.empty()) result.current = ReadInfo(now[0]);
        return result;
      }
      w.commit();
      result.stored = true;
      // The accepted values are returned directly, so no further query is needed after the commit.
      result.current = stored;
      return result;
    });
  });
}

}  // namespace verdant::server
