/*
 * Keeps players, tokens, link codes, score boards and versioned saves in SQLite. A call borrows a
 * Connection from the pool, runs Statements on it, copies the columns out and gives the connection
 * back. Operations that take several steps to write run inside Connection::Write, which makes them
 * one transaction and admits one such writer of this store at a time. The constructor brings the
 * schema up to date on the first connection before it opens the others. PostScore keeps
 * score_counts in step with scores, and Find relies on that to work out a rank without counting
 * the whole board.
 */
#include "server/SqliteStore.h"

#include "server/ScoreBuckets.h"

#include <sqlite3.h>

#include <cmath>
#include <mutex>
#include <stdexcept>

namespace verdant::server {
namespace {

// The schema, one step per version; a database records the steps it has taken.
constexpr const char* kMigrations[] = {
    // 1: players, tokens, link codes, boards, saves
    "CREATE TABLE players (id TEXT PRIMARY KEY, name TEXT NOT NULL, created_at REAL NOT NULL);"
    "CREATE TABLE tokens (hash TEXT PRIMARY KEY, player_id TEXT NOT NULL REFERENCES players(id),"
    "  created_at REAL NOT NULL);"
    "CREATE TABLE link_codes (hash TEXT PRIMARY KEY, player_id TEXT NOT NULL REFERENCES players(id),"
    "  expires_at REAL NOT NULL);"
    // tb orders equal scores: the earlier score has the larger value (minus its microseconds).
    "CREATE TABLE scores (board TEXT NOT NULL, player_id TEXT NOT NULL REFERENCES players(id),"
    "  name TEXT NOT NULL, score INTEGER NOT NULL, at REAL NOT NULL, tb INTEGER NOT NULL,"
    "  PRIMARY KEY (board, player_id));"
    "CREATE INDEX scores_order ON scores (board, score, tb, player_id);"
    "CREATE TABLE saves (player_id TEXT PRIMARY KEY REFERENCES players(id), version INTEGER NOT NULL,"
    "  hash TEXT NOT NULL, bytes BLOB NOT NULL, level INTEGER NOT NULL, gold INTEGER NOT NULL,"
    "  uploaded_at REAL NOT NULL, start TEXT NOT NULL);",
    // 2: how many players each group of scores holds, for rank lookups (ScoreBuckets); filled
    // from the scores already there by the code below
    "CREATE TABLE score_counts (board TEXT NOT NULL, bucket INTEGER NOT NULL, n INTEGER NOT NULL,"
    "  PRIMARY KEY (board, bucket)) WITHOUT ROWID;",
};

// Call it right after the failing SQLite call, because sqlite3_errmsg describes the connection's
// most recent one.
[[noreturn]] void Fail(sqlite3* db, const char* what) {
  throw std::runtime_error(std::string("sqlite: ") + what + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

// One prepared statement with its parameters bound by position (from 1).
class Statement {
 public:
  // Compiles only the first statement of `sql`; scripts of several statements go through
  // Connection::Exec. When preparing fails, stmt_ stays null, so the throw leaves nothing to
  // finalize.
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) Fail(db, "prepare");
  }
  // Must run before the connection closes, since sqlite3_close refuses while statements are still
  // open.
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // SQLITE_TRANSIENT has SQLite copy the text during the call, so the view need not outlive it.
  Statement& Bind(int i, std::string_view text) {
    sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // Save bytes go in as a BLOB so that SQL length(bytes) counts bytes; for TEXT it would count
  // characters and stop at a NUL.
  Statement& BindBlob(int i, std::string_view bytes) {
    sqlite3_bind_blob(stmt_, i, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // A plain int fits this overload and the double one equally well and would not compile, which is
  // why callers cast to int64_t.
  Statement& Bind(int i, int64_t v) {
    sqlite3_bind_int64(stmt_, i, v);
    return *this;
  }
  Statement& Bind(int i, double v) {
    sqlite3_bind_double(stmt_, i, v);
    return *this;
  }
  // True while there is a row.
  bool Step() {
    // A failed constraint or a lock that outlasts the busy timeout ends in neither ROW nor DONE,
    // and so throws.
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(db_, "step");
  }
  // Needed before binding and running the statement again. Column values are gone afterwards, so
  // read them first.
  void Reset() { sqlite3_reset(stmt_); }
  int64_t Int(int c) { return sqlite3_column_int64(stmt_, c); }
  double Real(int c) { return sqlite3_column_double(stmt_, c); }
  std::string Text(int c) {
    // Reading as a blob with an explicit length keeps embedded NULs and serves TEXT and BLOB
    // columns alike. SQLite gives a null pointer for NULL and for an empty blob, and both become
    // an empty string.
    const auto* p = sqlite3_column_blob(stmt_, c);
    return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(stmt_, c)))
             : std::string();
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// Negating the time lets score and tb sort in the same direction: 1700000000.25 becomes
// -1700000000250000, which is larger than the value for any later microsecond.
int64_t TieBreak(double at) { return -std::llround(at * 1e6); }

// Expects the columns player_id, name, score, at in that order. The rank stays 0 for the caller to
// fill in.
BoardEntry ReadEntry(Statement& s) {
  BoardEntry e;
  e.playerId = s.Text(0);
  e.name = s.Text(1);
  e.score = s.Int(2);
  e.at = s.Real(3);
  return e;
}

// Expects version, hash, level, gold, uploaded_at, length(bytes), start in that order; the SELECTs
// in LatestSaveInfo, LatestSave and PutSave must change together with it.
SaveInfo ReadInfo(Statement& s) {
  SaveInfo i;
  i.version = s.Int(0);
  i.hash = s.Text(1);
  i.level = static_cast<int32_t>(s.Int(2));
  i.gold = s.Int(3);
  i.uploadedAt = s.Real(4);
  i.size = s.Int(5);
  i.start = s.Text(6);
  return i;
}

}  // namespace

// One database handle. It is opened with NOMUTEX, so SQLite does not guard it against use by two
// threads at once; borrowing from the pool gives it to one thread at a time.
class SqliteStore::Connection {
 public:
  explicit Connection(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
      // SQLite usually hands back a handle even when opening fails. The message lives in it, so it
      // is copied before the close.
      std::string message = db ? sqlite3_errmsg(db) : "out of memory";
      sqlite3_close(db);
      throw std::runtime_error("sqlite: cannot open " + path + ": " + message);
    }
    // Waits up to 10 seconds for a lock held elsewhere, such as by another process. It is set
    // first so that the switch to WAL can wait as well.
    sqlite3_busy_timeout(db, 10000);
    // Foreign keys are a setting of each connection, so they are turned on here and not in the
    // migrations. In WAL mode, synchronous=NORMAL can lose the latest commits on a power cut but
    // does not corrupt the database.
    Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
  }
  ~Connection() { sqlite3_close(db); }

  void Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      // The message is SQLite's own allocation: copy it, free it, then throw.
      std::string message = error ? error : "unknown error";
      sqlite3_free(error);
      throw std::runtime_error(std::string("sqlite: ") + message);
    }
  }

  // Runs fn inside a write transaction, taken at once so two writers never deadlock.
  template <class Fn>
  auto Write(Fn&& fn) {
    // Writers of this process take turns here rather than in SQLite's busy wait, which sleeps.
    std::lock_guard turn(*writers);
    // Taking the write lock before the first read means that what fn reads is still current when
    // it writes. fn must return a value, and must not call Write again, because the mutex is not
    // recursive.
    Exec("BEGIN IMMEDIATE");
    try {
      auto result = fn();
      Exec("COMMIT");
      return result;
    } catch (...) {
      // Uses sqlite3_exec directly, since Exec could throw here and replace the error being
      // reported. A failed COMMIT lands here too.
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

  sqlite3* db = nullptr;
  // Borrowed from the store, which sets it before the first Write.
  std::mutex* writers = nullptr;
};

// There is one connection at least, even when `connections` is below 1.
SqliteStore::SqliteStore(const std::string& path, int connections) {
  auto first = std::make_unique<Connection>(path);
  first->writers = &writers_;
  first->Exec("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, applied_at REAL)");
  // The version is read inside the write transaction, so of two processes starting together the
  // second sees the steps the first has recorded. All pending steps commit together or not at all.
  first->Write([&] {
    Statement current(first->db, "SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
    current.Step();
    const int64_t have = current.Int(0);
    const int64_t known = static_cast<int64_t>(std::size(kMigrations));
    if (have > known)
      throw std::runtime_error("sqlite: the database is newer than this server (version " + std::to_string(have) + ")");
    // v counts the steps already taken: a database at version 1 starts at kMigrations[1], which is
    // step 2, and records version 2.
    for (int64_t v = have; v < known; ++v) {
      first->Exec(kMigrations[v]);
      // Counts the scores that predate score_counts, one per row; later changes come from
      // PostScore. On a new database there are no rows and this does nothing.
      if (v + 1 == 2) {
        Statement all(first->db, "SELECT board, score FROM scores");
        Statement add(first->db,
                      "INSERT INTO score_counts VALUES (?, ?, 1) ON CONFLICT (board, bucket) DO UPDATE SET n = n + 1");
        while (all.Step()) {
          add.Bind(1, all.Text(0)).Bind(2, ScoreBuckets::Of(all.Int(1))).Step();
          add.Reset();
        }
      }
      Statement done(first->db, "INSERT INTO schema_migrations VALUES (?, julianday('now'))");
      done.Bind(1, v + 1).Step();
    }
    // Write stores fn's result in a variable, so even a lambda with nothing to report has to
    // return something.
    return 0;
  });
  pool_.Add(std::move(first));
  for (int i = 1; i < connections; ++i) {
    auto c = std::make_unique<Connection>(path);
    c->writers = &writers_;
    pool_.Add(std::move(c));
  }
}

// Defined here because destroying the pool needs the complete Connection type.
SqliteStore::~SqliteStore() = default;

// A single statement is its own transaction, so Write is not needed; another writer is waited for
// through the busy timeout. An id already in use throws.
void SqliteStore::CreatePlayer(std::string_view playerId, std::string_view name, double now) {
  pool_.With([&](Connection& c) {
    Statement(c.db, "INSERT INTO players (id, name, created_at) VALUES (?, ?, ?)")
        .Bind(1, playerId)
        .Bind(2, name)
        .Bind(3, now)
        .Step();
  });
}

std::optional<double> SqliteStore::PlayerCreatedAt(std::string_view playerId) {
  return pool_.With([&](Connection& c) -> std::optional<double> {
    Statement s(c.db, "SELECT created_at FROM players WHERE id = ?");
    if (!s.Bind(1, playerId).Step()) return std::nullopt;
    return s.Real(0);
  });
}

std::optional<std::string> SqliteStore::PlayerName(std::string_view playerId) {
  return pool_.With([&](Connection& c) -> std::optional<std::string> {
    Statement s(c.db, "SELECT name FROM players WHERE id = ?");
    if (!s.Bind(1, playerId).Step()) return std::nullopt;
    return s.Text(0);
  });
}

// Throws when the hash is already stored or, through the foreign key, when the player does not
// exist.
void SqliteStore::AddToken(std::string_view tokenHash, std::string_view playerId, double now) {
  pool_.With([&](Connection& c) {
    Statement(c.db, "INSERT INTO tokens (hash, player_id, created_at) VALUES (?, ?, ?)")
        .Bind(1, tokenHash)
        .Bind(2, playerId)
        .Bind(3, now)
        .Step();
  });
}

std::optional<TokenRow> SqliteStore::PlayerForToken(std::string_view tokenHash) {
  return pool_.With([&](Connection& c) -> std::optional<TokenRow> {
    Statement s(c.db, "SELECT player_id, hash FROM tokens WHERE hash = ?");
    if (!s.Bind(1, tokenHash).Step()) return std::nullopt;
    return TokenRow{s.Text(0), s.Text(1)};
  });
}

// Adding a hash that is already there replaces its player and its expiry.
void SqliteStore::AddLinkCode(std::string_view codeHash, std::string_view playerId, double expiresAt) {
  pool_.With([&](Connection& c) {
    Statement(c.db, "INSERT OR REPLACE INTO link_codes (hash, player_id, expires_at) VALUES (?, ?, ?)")
        .Bind(1, codeHash)
        .Bind(2, playerId)
        .Bind(3, expiresAt)
        .Step();
  });
}

std::optional<std::string> SqliteStore::TakeLinkCode(std::string_view codeHash, double now) {
  return pool_.With([&](Connection& c) {
    return c.Write([&]() -> std::optional<std::string> {
      // Clears the expired codes of all players first, so the delete below can only find a live
      // one. A code whose expires_at equals now counts as expired. The clearing is committed even
      // when no code matches.
      Statement(c.db, "DELETE FROM link_codes WHERE expires_at <= ?").Bind(1, now).Step();
      Statement s(c.db, "DELETE FROM link_codes WHERE hash = ? RETURNING player_id");
      if (!s.Bind(1, codeHash).Step()) return std::nullopt;
      // Copied before the next Step, which invalidates the column.
      std::string player = s.Text(0);
      while (s.Step()) {
      }
      return player;
    });
  });
}

// Replaces the row only for a strictly higher score. An equal or lower one leaves name, time and
// counts as they were: with 500 stored, posting 300 returns 500.
int64_t SqliteStore::PostScore(std::string_view board, std::string_view playerId, std::string_view name, int64_t score,
                               double now) {
  return pool_.With([&](Connection& c) {
    return c.Write([&] {
      Statement before(c.db, "SELECT score FROM scores WHERE board = ? AND player_id = ?");
      const bool had = before.Bind(1, board).Bind(2, playerId).Step();
      const int64_t old = had ? before.Int(0) : 0;
      before.Reset();
      // Must agree with the WHERE of the upsert below, or score_counts drifts from scores and
      // Find's ranks go wrong. Going from 500 to 700 takes one from the bucket of 500 and adds one
      // to that of 700; if they are the same bucket, the count ends unchanged.
      if (!had || score > old) {
        if (had) {
          Statement(c.db, "UPDATE score_counts SET n = n - 1 WHERE board = ? AND bucket = ?")
              .Bind(1, board)
              .Bind(2, ScoreBuckets::Of(old))
              .Step();
        }
        Statement(c.db, "INSERT INTO score_counts VALUES (?, ?, 1) ON CONFLICT (board, bucket) DO UPDATE SET n = n + 1")
            .Bind(1, board)
            .Bind(2, ScoreBuckets::Of(score))
            .Step();
      }
      Statement(c.db,
                "INSERT INTO scores (board, player_id, name, score, at, tb) VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
                "ON CONFLICT (board, player_id) DO UPDATE SET name = excluded.name, "
                "score = excluded.score, at = excluded.at, tb = excluded.tb WHERE excluded.score > scores.score")
          .Bind(1, board)
          .Bind(2, playerId)
          .Bind(3, name)
          .Bind(4, score)
          .Bind(5, now)
          .Bind(6, TieBreak(now))
          .Step();
      Statement best(c.db, "SELECT score FROM scores WHERE board = ? AND player_id = ?");
      best.Bind(1, board).Bind(2, playerId).Step();
      return best.Int(0);
    });
  });
}

std::vector<BoardEntry> SqliteStore::Top(std::string_view board, int limit) {
  return pool_.With([&](Connection& c) {
    // All three keys descend, so scores_order can be read backwards without a sort.
    Statement s(c.db,
                "SELECT player_id, name, score, at FROM scores WHERE board = ? "
                "ORDER BY score DESC, tb DESC, player_id DESC LIMIT ?");
    s.Bind(1, board).Bind(2, static_cast<int64_t>(limit));
    std::vector<BoardEntry> rows;
    while (s.Step()) rows.push_back(ReadEntry(s));
    // Ranks: the first row is 1; a row with the score of the one before shares its rank.
    for (size_t i = 0; i < rows.size(); ++i) {
      // Scores 900, 700, 700, 400 get ranks 1, 2, 2, 4. The index can stand in for the place
      // because the list starts at the top of the board.
      rows[i].rank = (i > 0 && rows[i].score == rows[i - 1].score) ? rows[i - 1].rank : static_cast<int64_t>(i) + 1;
    }
    return rows;
  });
}

std::optional<BoardEntry> SqliteStore::Find(std::string_view board, std::string_view playerId) {
  return pool_.With([&](Connection& c) -> std::optional<BoardEntry> {
    Statement s(c.db, "SELECT player_id, name, score, at FROM scores WHERE board = ? AND player_id = ?");
    if (!s.Bind(1, board).Bind(2, playerId).Step()) return std::nullopt;
    BoardEntry e = ReadEntry(s);
    // Players in the groups above, then those above the score within its own group.
    const int64_t bucket = ScoreBuckets::Of(e.score);
    // Adds up one row per bucket instead of one per player.
    Statement groups(c.db, "SELECT COALESCE(SUM(n), 0) FROM score_counts WHERE board = ? AND bucket > ?");
    groups.Bind(1, board).Bind(2, bucket).Step();
    Statement inside(c.db, "SELECT COUNT(*) FROM scores WHERE board = ? AND score > ? AND score <= ?");
    inside.Bind(1, board).Bind(2, e.score).Bind(3, ScoreBuckets::Highest(bucket)).Step();
    // With 12 players in higher buckets and 3 better scores in its own, the rank is 12 + 3 + 1 =
    // 16. Equal scores are not counted, so ties share a rank.
    e.rank = groups.Int(0) + inside.Int(0) + 1;
    return e;
  });
}

std::vector<BoardEntry> SqliteStore::Around(std::string_view board, const BoardEntry& row, int count) {
  return pool_.With([&](Connection& c) {
    // Gives the same value as the stored tb, because PostScore derived that from the same time.
    // Both queries need the match to exclude the row itself.
    const int64_t tb = TieBreak(row.at);
    std::vector<BoardEntry> above, below;
    {
      // Ascending order makes LIMIT keep the nearest better rows, not the top of the board.
      Statement s(c.db,
                  "SELECT player_id, name, score, at FROM scores WHERE board = ?1 AND "
                  "(score, tb, player_id) > (?2, ?3, ?4) ORDER BY score, tb, player_id LIMIT ?5");
      s.Bind(1, board).Bind(2, row.score).Bind(3, tb).Bind(4, row.playerId).Bind(5, static_cast<int64_t>(count));
      while (s.Step()) above.push_back(ReadEntry(s));
    }
    {
      Statement s(c.db,
                  "SELECT player_id, name, score, at FROM scores WHERE board = ?1 AND "
                  "(score, tb, player_id) < (?2, ?3, ?4) ORDER BY score DESC, tb DESC, player_id DESC LIMIT ?5");
      s.Bind(1, board).Bind(2, row.score).Bind(3, tb).Bind(4, row.playerId).Bind(5, static_cast<int64_t>(count));
      while (s.Step()) below.push_back(ReadEntry(s));
    }
    // The better rows were read nearest first, so they are reversed. Around 300 with count 2,
    // above holds 400, 500 and the result is 500, 400, 300, 200, 100.
    std::vector<BoardEntry> rows(above.rbegin(), above.rend());
    rows.push_back(row);
    rows.insert(rows.end(), below.begin(), below.end());
    return rows;
  });
}

// Leaving out low and including high suits AroundRanked: for a row of score 500 at rank 10 and a
// neighbour at 700, two scores in that range put the neighbour at rank 8.
int64_t SqliteStore::CountBetween(std::string_view board, int64_t low, int64_t high) {
  return pool_.With([&](Connection& c) {
    Statement s(c.db, "SELECT COUNT(*) FROM scores WHERE board = ? AND score > ? AND score <= ?");
    s.Bind(1, board).Bind(2, low).Bind(3, high).Step();
    return s.Int(0);
  });
}

std::optional<SaveInfo> SqliteStore::LatestSaveInfo(std::string_view playerId) {
  return pool_.With([&](Connection& c) -> std::optional<SaveInfo> {
    Statement s(c.db,
                "SELECT version, hash, level, gold, uploaded_at, length(bytes), start FROM saves WHERE player_id = ?");
    if (!s.Bind(1, playerId).Step()) return std::nullopt;
    return ReadInfo(s);
  });
}

std::optional<StoredSave> SqliteStore::LatestSave(std::string_view playerId) {
  return pool_.With([&](Connection& c) -> std::optional<StoredSave> {
    Statement s(c.db,
                "SELECT version, hash, level, gold, uploaded_at, length(bytes), start, bytes FROM saves "
                "WHERE player_id = ?");
    if (!s.Bind(1, playerId).Step()) return std::nullopt;
    // The bytes are column 7, just after the seven that ReadInfo takes.
    return StoredSave{ReadInfo(s), s.Text(7)};
  });
}

// The version check and the write share one transaction, so of two devices uploading on the same
// base only one succeeds. With version 4 stored, base 4 stores version 5, while base 3 stores
// nothing and returns the info of version 4.
PutSaveResult SqliteStore::PutSave(std::string_view playerId, int64_t baseVersion, std::string_view bytes,
                                   const SaveInfo& info) {
  return pool_.With([&](Connection& c) {
    return c.Write([&] {
      PutSaveResult result;
      Statement s(
          c.db, "SELECT version, hash, level, gold, uploaded_at, length(bytes), start FROM saves WHERE player_id = ?");
      if (s.Bind(1, playerId).Step()) {
        result.current = ReadInfo(s);
        // Base 0 is refused here too once a save exists, since stored versions start at 1.
        if (result.current.version != baseVersion) return result;
      } else if (baseVersion != 0) {
        return result;  // nothing stored: the version the device names does not exist
      }
      // Version and size are set here, whatever `info` holds in those fields; the rest is stored
      // as given.
      SaveInfo stored = info;
      stored.version = baseVersion + 1;
      stored.size = static_cast<int64_t>(bytes.size());
      Statement(c.db,
                "INSERT OR REPLACE INTO saves (player_id, version, hash, bytes, level, gold, uploaded_at, start) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
          .Bind(1, playerId)
          .Bind(2, stored.version)
          .Bind(3, stored.hash)
          .BindBlob(4, bytes)
          .Bind(5, static_cast<int64_t>(stored.level))
          .Bind(6, stored.gold)
          .Bind(7, stored.uploadedAt)
          .Bind(8, stored.start)
          .Step();
      result.stored = true;
      result.current = stored;
      return result;
    });
  });
}

}  // namespace verdant::server
