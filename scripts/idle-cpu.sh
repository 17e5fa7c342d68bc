#!/usr/bin/env bash
# How much of a core the game uses when nobody touches it: starts a new game (empty data folder)
# under a private Xvfb, lets it settle, then reads the process's CPU time (user + system, from
# /proc) over a measuring window. Repeats, and prints each run and the median. Also prints the
# X server's share (it does the copies a presented frame costs) and the game's peak memory.
#
#   scripts/idle-cpu.sh [-n RUNS] [-s SECONDS] [-w WARMUP] [-b BUILD_DIR] [-- GAME OPTIONS...]
#
# CPU time, not wall time: other work on the machine slows the game down but does not add to it.
set -euo pipefail

runs=5
seconds=20
warmup=3
build=build
while [ $# -gt 0 ]; do
  case "$1" in
    -n) runs=$2; shift 2 ;;
    -s) seconds=$2; shift 2 ;;
    -w) warmup=$2; shift 2 ;;
    -b) build=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "usage: $0 [-n RUNS] [-s SECONDS] [-w WARMUP] [-b BUILD_DIR] [-- GAME OPTIONS...]" >&2; exit 2 ;;
  esac
done

here=$(cd "$(dirname "$0")" && pwd)
exe="$build/verdant"
[ -x "$exe" ] || { echo "idle-cpu: $exe is not built" >&2; exit 1; }

# One run, inside the private display: prints "game% xserver% peakKiB".
one_run() {
  local data pid xpid hz t0 t1 x0 x1 hwm
  data=$(mktemp -d)
  "$exe" --data-dir "$data" "$@" >/dev/null 2>&1 &
  pid=$!
  xpid=$(pgrep -P "$PPID" -x Xvfb || true)
  hz=$(getconf CLK_TCK)
  ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
  sleep "$warmup"
  t0=$(ticks "$pid"); x0=$( [ -n "$xpid" ] && ticks "$xpid" || echo 0 )
  sleep "$seconds"
  t1=$(ticks "$pid"); x1=$( [ -n "$xpid" ] && ticks "$xpid" || echo 0 )
  hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$data"
  awk -v a="$t0" -v b="$t1" -v xa="$x0" -v xb="$x1" -v hz="$hz" -v s="$seconds" -v m="$hwm" \
    'BEGIN { printf "%.1f %.1f %d\n", 100 * (b - a) / hz / s, 100 * (xb - xa) / hz / s, m }'
}

if [ "${IDLE_CPU_INNER:-}" = 1 ]; then
  one_run "$@"
  exit 0
fi

results=()
for i in $(seq 1 "$runs"); do
  r=$(IDLE_CPU_INNER=1 "$here/with-xvfb.sh" "$0" -n 1 -s "$seconds" -w "$warmup" -b "$build" -- "$@")
  read -r game xs peak <<<"$r"
  printf 'run %d: game %5.1f %% of a core, X server %5.1f %%, peak memory %d MiB\n' "$i" "$game" "$xs" $((peak / 1024))
  results+=("$r")
done
printf '%s\n' "${results[@]}" | awk '
  { g[NR] = $1; x[NR] = $2; m[NR] = $3 }
  function median(a, n,   i, j, t) {
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  END { printf "median of %d: game %.1f %% of a core, X server %.1f %%, peak memory %.0f MiB\n", NR, median(g, NR), median(x, NR), median(m, NR) / 1024 }'
