#!/usr/bin/env bash
# Load figures for verdant-server on the loopback address: wrk (Debian's) for the top 100, rank
# lookups and posting, with a million scores on the board. The server runs on cores 0-1 and wrk
# on cores 2-3 (taskset). A report, never a pass or fail.
#   bench/server/load.sh SERVER_EXE sqlite|postgres [SECONDS]
# With BEFORE_EXE=another build of the server, the one-at-a-time rank lookup is measured with
# both builds in turn on the same database, for a before and after of the same run.
set -euo pipefail
exe=$(realpath "$1"); kind=$2; seconds=${3:-10}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/verdant-load-XXXXXX)
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
pgbin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | tail -1)
as=""; [ "$(id -u)" = 0 ] && as="runuser -u nobody --"
cleanup() {
  [ -n "${server:-}" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null || true
  if [ "$kind" = postgres ]; then (cd "$work" && $as "$pgbin/pg_ctl" -D "$work/pg" -m fast stop >/dev/null 2>&1) || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

if [ "$kind" = postgres ]; then
  chown nobody "$work" 2>/dev/null || true
  pgport=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
  (cd "$work" && $as "$pgbin/initdb" -D "$work/pg" -U verdant -A trust --no-sync >/dev/null)
  (cd "$work" && $as "$pgbin/pg_ctl" -D "$work/pg" -l "$work/pg.log" -w \
      -o "-p $pgport -k $work -c listen_addresses=127.0.0.1 -c shared_buffers=256MB" start >/dev/null)
  db="postgresql://verdant@127.0.0.1:$pgport/postgres"
else
  db="sqlite:$work/load.db"
fi

start_server() {
  taskset -c 0,1 "${1:-$exe}" --db "$db" --port "$port" --threads 32 --rate-address 1000000000 --rate-token 1000000000 \
    >"$work/server.log" 2>&1 &
  server=$!
  for _ in $(seq 200); do curl -sf "http://127.0.0.1:$port/v1/health" >/dev/null && return; sleep 0.05; done
  echo "the server did not start"; cat "$work/server.log"; exit 1
}
start_server   # migrates the schema
kill "$server"; wait "$server" || true; server=""
echo "filling the board with 1,000,000 scores..."
python3 "$here/fill.py" "${db#sqlite:}" 1000000
start_server

: >"$work/tokens.txt"
for i in $(seq 200); do
  token=$(curl -sf -XPOST "http://127.0.0.1:$port/v1/devices" -d '{}' | python3 -c 'import json,sys; print(json.load(sys.stdin)["token"])')
  echo "$token" >>"$work/tokens.txt"
  curl -sf -XPOST "http://127.0.0.1:$port/v1/boards/gold/scores" -H "Authorization: Bearer $token" \
    -d "{\"score\":$((RANDOM * 10 + i))}" >/dev/null
done
rss() { awk '/VmRSS/ {print $2 " kB"}' "/proc/$server/status"; }
echo "back-end: $kind; server memory at rest: $(rss)"
export VERDANT_TOKENS="$work/tokens.txt"
run() {
  echo "== $1"
  taskset -c 2,3 wrk -t2 -c16 -d"${seconds}s" --latency "${@:2}" | grep -E "Requests/sec|50%|99%|Non-2xx|Socket errors"
}
run "top 100" "http://127.0.0.1:$port/v1/boards/gold/top?limit=100"
run "rank and the ten around it (1M scores)" -s "$here/me.lua" "http://127.0.0.1:$port"
run "posting scores" -s "$here/post.lua" "http://127.0.0.1:$port"
echo "== one rank lookup at a time (the latency of a lookup among 1M)"
taskset -c 2,3 wrk -t1 -c1 -d"${seconds}s" --latency -s "$here/me.lua" "http://127.0.0.1:$port" | grep -E "Requests/sec|50%|99%"
echo "server memory after the runs: $(rss); peak: $(awk '/VmHWM/ {print $2 " kB"}' "/proc/$server/status")"
if [ -n "${BEFORE_EXE:-}" ]; then
  for round in 1 2; do
    for which in "$BEFORE_EXE" "$exe"; do
      kill "$server"; wait "$server" || true; server=""
      start_server "$(realpath "$which")"
      echo "== one rank lookup at a time, round $round: $which"
      taskset -c 2,3 wrk -t1 -c1 -d"${seconds}s" --latency -s "$here/me.lua" "http://127.0.0.1:$port" | grep -E "Requests/sec|50%|99%"
    done
  done
fi
