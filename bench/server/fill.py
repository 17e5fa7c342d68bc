#!/usr/bin/env python3
"""Puts COUNT scores on the "gold" board of a verdant-server database (SQLite file or, with
--postgres ADDRESS, through psql), spread over 0..1e9, for load measurements."""
import random, sqlite3, subprocess, sys

count = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
target = sys.argv[1]
random.seed(7)
if target.startswith("postgres"):
    sql = f"""
INSERT INTO players (id, name, created_at) SELECT 'bench' || g, 'Bench ' || g, 0 FROM generate_series(1, {count}) g;
INSERT INTO scores (board, player_id, name, score, at, tb)
  SELECT 'gold', 'bench' || g, 'Bench ' || g, (random() * 1e9)::bigint, 1.0, -g FROM generate_series(1, {count}) g;
ANALYZE scores;
"""
    subprocess.run(["psql", "-q", target, "-c", sql], check=True)
else:
    db = sqlite3.connect(target)
    db.execute("PRAGMA journal_mode=WAL")
    db.executemany("INSERT INTO players (id, name, created_at) VALUES (?, ?, 0)",
                   (("bench%d" % i, "Bench %d" % i) for i in range(count)))
    db.executemany("INSERT INTO scores (board, player_id, name, score, at, tb) VALUES ('gold', ?, ?, ?, 1.0, ?)",
                   (("bench%d" % i, "Bench %d" % i, random.randrange(1_000_000_000), -i) for i in range(count)))
    db.commit()
    db.execute("ANALYZE")
    db.close()
