#!/usr/bin/env python3
"""Puts COUNT scores, spread over 0..1e9, on the "gold" board of a verdant-server database (a
SQLite file, or a postgresql:// address through psql), with the per-group counts the server's
rank lookup reads (the same grouping as ScoreBuckets.h). For load measurements."""
import io, random, sqlite3, subprocess, sys

BITS = 8

def bucket(score):
    if score < (1 << BITS):
        return score
    shift = score.bit_length() - 1 - BITS
    return ((shift + 1) << BITS) | ((score >> shift) & ((1 << BITS) - 1))

target = sys.argv[1]
count = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
random.seed(7)
scores = [random.randrange(1_000_000_000) for _ in range(count)]
counts = {}
for s in scores:
    counts[bucket(s)] = counts.get(bucket(s), 0) + 1

if target.startswith("postgres"):
    def copy(table, rows):
        data = io.StringIO()
        for r in rows:
            data.write("\t".join(str(v) for v in r) + "\n")
        subprocess.run(["psql", "-q", target, "-c", f"COPY {table} FROM STDIN"], input=data.getvalue().encode(),
                       check=True)
    copy("players", (("bench%d" % i, "Bench %d" % i, 0) for i in range(count)))
    copy("scores", (("gold", "bench%d" % i, "Bench %d" % i, s, 1.0, -i) for i, s in enumerate(scores)))
    copy("score_counts", (("gold", b, n) for b, n in counts.items()))
    subprocess.run(["psql", "-q", target, "-c", "ANALYZE"], check=True)
else:
    db = sqlite3.connect(target)
    db.executemany("INSERT INTO players (id, name, created_at) VALUES (?, ?, 0)",
                   (("bench%d" % i, "Bench %d" % i) for i in range(count)))
    db.executemany("INSERT INTO scores (board, player_id, name, score, at, tb) VALUES ('gold', ?, ?, ?, 1.0, ?)",
                   (("bench%d" % i, "Bench %d" % i, s, -i) for i, s in enumerate(scores)))
    db.executemany("INSERT INTO score_counts (board, bucket, n) VALUES ('gold', ?, ?)", counts.items())
    db.commit()
    db.execute("ANALYZE")
    db.close()
